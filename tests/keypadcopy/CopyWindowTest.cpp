// The copy window, headless: the test panel, its place, and the serial test mode against
// the keypad simulator.
#include "KeypadCopyFixture.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"
#include "keypadcopy/CopyClass.h"
#include "keypadcopy/TextIds.h"
#include "keypadcopy/frmCopyHMI.h"
#include "platform/SettingsStore.h"
#include "tests/support/EnterKey.h"
#include "tests/support/FolderSnapshot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSerialPort>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <functional>
#include <string_view>

namespace {

// Lets the window's events run until the condition holds or the time is up.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 2000)
{
    QElapsedTimer clock;
    clock.start();
    // The condition is tested before any waiting, so one that already holds costs no time. It is
    // called again on the way out and should therefore have no side effects.
    while (!condition() && clock.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // processEvents returns as soon as nothing is pending, so without the short sleep the loop
        // would keep the processor busy.
        QThread::msleep(5);
    }
    return condition();
}

template <typename Widget> Widget *child(QWidget *window, const char *name)
{
    auto *widget = window->findChild<Widget *>(QLatin1String(name));
    // A gtest ASSERT cannot be used in a function that returns a value. A missing control is named
    // here and null is returned, so the caller's next use of it would crash.
    EXPECT_TRUE(widget) << name;
    return widget;
}

void pressF5(QWidget *target)
{
    // sendEvent delivers before it returns and does not take ownership, so this event can live on
    // the stack, unlike the posted ones below.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &key);
}

// A user's key: posted to the control with the focus (the window when none has it), so it
// arrives when the window's events next run.
void postKey(QWidget *window, Qt::Key key)
{
    // The target is settled when the key is posted. A change of focus before delivery does not
    // redirect it.
    QWidget *target = window->focusWidget() ? window->focusWidget() : window;
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
}

// A user's click on a control, posted.
void postClick(QWidget *control)
{
    const QPointF at = QRectF(control->rect()).center();
    const QPointF global = control->mapToGlobal(at);
    QCoreApplication::postEvent(control,
        new QMouseEvent(
            QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    // Qt reports the buttons still held after the event: the press therefore lists the left button
    // and the release lists none.
    QCoreApplication::postEvent(control,
        new QMouseEvent(
            QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

// Notes how many frames the PC had sent the keypad when a user's Esc was delivered.
class EscapeWatch : public QObject
{
public:
    explicit EscapeWatch(const sim::KeypadSimulator &keypad)
        : m_keypad(keypad)
    {
        // A filter on the application sees the events of every object in its thread, so Esc is
        // noticed whichever control it was posted to.
        qApp->installEventFilter(this);
    }
    ~EscapeWatch() override { qApp->removeEventFilter(this); }
    // It stays at -1 until an Esc is delivered, so a key that never arrived fails the later
    // comparison with the expected number of frames.
    qsizetype framesAtEscape = -1;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Only the first Esc counts. An unhandled key press goes on to the parent widgets and
        // passes this filter again for each of them.
        if (event->type() == QEvent::KeyPress
            && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape && framesAtEscape < 0) {
            // Frames may still be on their way when the key arrives. Waiting for the simulator to
            // take them in keeps the count from coming out too low.
            EXPECT_TRUE(m_keypad.catchUp(kEventWaitMs));
            framesAtEscape = m_keypad.frames().size();
        }
        // The event must go on to its receiver; returning true would swallow the very Esc whose
        // effect is being tested.
        return false;
    }

private:
    const sim::KeypadSimulator &m_keypad;
};

// Runs `step` once, between two frames of a transfer, when the keypad has received
// `frames` frames: the timer fires only when the transfer lets the window's events in.
class AtFrame
{
public:
    AtFrame(const sim::KeypadSimulator &keypad, qsizetype frames, std::function<void()> step)
    {
        // With an interval of 0 the timer fires on each pass of the event loop, which is as often
        // as the transfer lets events in.
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this, &keypad, frames, step] {
            // Several frames can go by between two firings, so an exact match with the number
            // could be missed.
            if (keypad.frames().size() >= frames) {
                // Stopped before the step runs, because a step that lets events in would otherwise
                // start itself again.
                m_timer.stop();
                step();
            }
        });
        m_timer.start();
    }

private:
    QTimer m_timer;
};

} // namespace

TEST_F(KeypadCopyTest, escPressedDuringATransfer_endsItAndTheWindowStays)
{
    struct Case
    {
        const char *situation;
        const char *button;
        std::map<int, int> refusals;
        QString text;
    };
    // The last case never gets past address 100, so Esc must also work while one and the same byte
    // is being repeated.
    const Case cases[] = {
        {"keypad to PC", "cmdHMIPC", {},
            QStringLiteral("An error ocurred during transfer: try again.")},
        {"PC to keypad", "cmdPCHMI", {}, QStringLiteral("Content of HMI can be invalid !")},
        {"PC to keypad, address 100 refused for ever", "cmdPCHMI", {{100, -1}},
            QStringLiteral("Content of HMI can be invalid !")},
    };
    // Far below the 3000 frames after which the keypad falls silent, so Esc and not the time-out
    // is what ends the transfer.
    constexpr qsizetype kFramesBeforeEscape = 200;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.situation);
        boxes.clear();
        writeTestFile(projectFile(QStringLiteral("01.hmi")), keypadMemory());
        copyFixture(QStringLiteral("kvx09-260.par"), QStringLiteral("01.par"));
        startKeypad(keypadMemory());
        sim::KeypadFaults faults;
        faults.refusals = c.refusals;
        faults.silentAfter = 3000; // without Esc, a time-out ends the transfer
        keypad->setFaults(faults);
        frmCopyHMI window(kAddress);
        window.link().setReplyTimeoutMs(300);
        window.show();
        // The string_view makes this a comparison of characters; two const char pointers would be
        // compared by address.
        const bool toPc = c.button == std::string_view("cmdHMIPC");
        if (!toPc)
            child<QRadioButton>(&window, "optPCHMI")->click();
        // Taken after the image and the parameter file are written, so any difference later was
        // made by the transfer.
        const auto before = folderSnapshot(project);
        // The watch and the timer must exist before the click, since the whole transfer runs
        // inside it.
        EscapeWatch escape(*keypad);
        AtFrame press(*keypad, kFramesBeforeEscape, [&] { postKey(&window, Qt::Key_Escape); });

        // The click returns only when the transfer has ended, so the checks can follow at once.
        // Everything that happens meanwhile comes from the timer set up above.
        QTest::mouseClick(child<QPushButton>(&window, c.button), Qt::LeftButton);

        EXPECT_EQ(boxes.texts(), QStringList{c.text});
        EXPECT_TRUE(window.isVisible());
        EXPECT_FALSE(window.link().isOpen());
        // This also catches the -1 of an Esc that was never delivered, before the count is used as
        // a limit below.
        ASSERT_GE(escape.framesAtEscape, kFramesBeforeEscape);
        const auto frames = sentFrames();
        if (toPc) {
            // The keypad is told the read is over (behind the acknowledge that may still
            // have been on its way); nothing of it reaches the project.
            EXPECT_LE(frames.size(), escape.framesAtEscape + 2);
            EXPECT_EQ(frames.last().kind, sim::KeypadFrame::Kind::ReadEnd);
            EXPECT_EQ(folderSnapshot(project), before);
        } else {
            // Going toward the keypad, an interrupted copy adds no frame after Esc. The last one
            // is still a data frame, so no end frame was sent either.
            EXPECT_EQ(frames.size(), escape.framesAtEscape) << "nothing more is sent";
            EXPECT_EQ(frames.last().kind, sim::KeypadFrame::Kind::WriteData);
        }
        EXPECT_TRUE(child<QWidget>(&window, "picSelecao")->isEnabled());
        window.close();
    }
}

TEST_F(KeypadCopyTest, duringATransfer_theWindowTakesNoCommandButEsc)
{
    writeTestFile(projectFile(QStringLiteral("01.hmi")), keypadMemory());
    copyFixture(QStringLiteral("kvx09-260.par"), QStringLiteral("01.par"));
    startKeypad();
    sim::KeypadFaults faults;
    // Address 100 is refused without end, so the transfer cannot finish by itself and is still
    // running at frame 150 and at frame 400.
    faults.refusals = {{100, -1}};
    faults.silentAfter = 3000;
    keypad->setFaults(faults);
    frmCopyHMI window(kAddress);
    window.link().setReplyTimeoutMs(300);
    window.show();
    child<QRadioButton>(&window, "optPCHMI")->click();
    auto *ok = child<QPushButton>(&window, "cmdOK");
    auto *startTest = child<QPushButton>(&window, "cmdStartTest");
    const int height = window.height();
    // It starts as true so that the check fails if the step at frame 150 never ran.
    bool closed = true;

    // The key and the clicks are only posted and reach the window while the transfer goes on.
    // close() is called directly, as its result tells whether the window refused.
    AtFrame commands(*keypad, 150, [&] {
        postKey(&window, Qt::Key_F5);
        postClick(ok);
        postClick(startTest);
        closed = window.close(); // the title bar's close box
    });
    // The 250 frames in between leave time for the posted commands to be delivered before Esc ends
    // the transfer.
    AtFrame escape(*keypad, 400, [&] { postKey(&window, Qt::Key_Escape); });
    QTest::mouseClick(child<QPushButton>(&window, "cmdPCHMI"), Qt::LeftButton);

    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Content of HMI can be invalid !")});
    EXPECT_FALSE(closed);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isUnloaded());
    // F5 would have opened the test panel and changed the height, so an equal height shows that
    // the key had no effect.
    EXPECT_EQ(window.height(), height);
    EXPECT_FALSE(window.link().isOpen()) << "no test mode was started";
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_TRUE(startTest->isEnabled());
    EXPECT_FALSE(child<QPushButton>(&window, "cmdStopTest")->isEnabled());
    EXPECT_EQ(keypad->frames().last().kind, sim::KeypadFrame::Kind::WriteData);
    window.close();
}

TEST_F(KeypadCopyTest, f5_showsAndHidesTheTestPanelWhicheverControlHasTheFocus)
{
    frmCopyHMI window(kAddress);
    window.show();
    auto *start = child<QPushButton>(&window, "cmdHMIPC");
    start->setFocus();
    auto *startTest = child<QPushButton>(&window, "cmdStartTest");
    const int normal = window.normalHeight();
    const int withTest = window.testPanelHeight();
    EXPECT_GT(withTest, normal);
    EXPECT_EQ(window.height(), normal);
    EXPECT_FALSE(startTest->isVisible());

    // F5 goes once to a button and once to the window itself, and both must switch the panel.
    pressF5(start);
    EXPECT_EQ(window.height(), withTest);
    EXPECT_TRUE(startTest->isVisible());
    pressF5(&window);
    EXPECT_EQ(window.height(), normal);
    EXPECT_FALSE(startTest->isVisible());

    // The panel opens only from the normal height. From any other, here 40 pixels more, F5 goes
    // back to normal instead of opening it.
    window.setFixedHeight(normal + 40); // another height goes back to the normal one
    pressF5(start);
    EXPECT_EQ(window.height(), normal);
    window.close();
}

// Why a label or button of the window does not show its text whole; "" when it does.
QString textCutShort(QWidget *control)
{
    if (auto *label = qobject_cast<QLabel *>(control)) {
        if (label->text().isEmpty())
            return {};
        const QRect room = label->contentsRect();
        // The text is laid out in the label's own width with 10000 pixels of height to spare.
        // Wrapped text can then grow downward and show its true height, while text without
        // wrapping shows up as too wide.
        const QRect needed = label->fontMetrics().boundingRect(
            QRect(room.topLeft(), QSize(room.width(), 10000)),
            int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0), label->text());
        if (needed.width() > room.width() || needed.height() > room.height())
            return QStringLiteral("needs %1x%2, has %3x%4")
                .arg(needed.width())
                .arg(needed.height())
                .arg(room.width())
                .arg(room.height());
    } else if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        // A button's size hint includes its frame and margins as well as the text, so this asks
        // for more than the bare width of the words.
        const QSize needed = button->sizeHint();
        if (needed.width() > button->width() || needed.height() > button->height())
            return QStringLiteral("needs %1x%2, has %3x%4")
                .arg(needed.width())
                .arg(needed.height())
                .arg(button->width())
                .arg(button->height());
    }
    // Other kinds of widgets are not measured and count as showing their text whole.
    return {};
}

TEST_F(KeypadCopyTest, windowHoldsItsTextsWholeInEachLanguage)
{
    const struct
    {
        const char *language;
        int offset;
    } languages[] = {{"Portuguese", 0}, {"English", 1000}, {"Spanish", 2000}};
    for (const auto &l : languages) {
        // The language name and the text offset are both set before the window is built, so that
        // they agree when it takes its texts.
        MyConf.strLanguage = QString::fromLatin1(l.language);
        gintLanguage = l.offset;
        frmCopyHMI window(kAddress);
        window.show();
        EXPECT_EQ(window.windowTitle(), languageText(texts::CopyCaption));
        EXPECT_EQ(child<QLabel>(&window, "lblTickCount")->text(), QStringLiteral("0"));
        // Two directions, each with and without the test panel, give four layouts for each
        // language and twelve in all.
        for (const char *direction : {"optHMIPC", "optPCHMI"}) {
            child<QRadioButton>(&window, direction)->click();
            for (const bool testPanel : {false, true}) {
                SCOPED_TRACE(
                    std::string(l.language) + ", " + direction + (testPanel ? ", test panel" : ""));
                if (testPanel)
                    pressF5(&window);
                for (QWidget *control : window.findChildren<QWidget *>()) {
                    // Controls of the direction not chosen, or of the closed test panel, may be
                    // hidden and are then left out. Visibility is asked relative to the window.
                    if (!control->isVisibleTo(&window))
                        continue;
                    const QString name = control->objectName();
                    // A control's own position is relative to its parent, which may be a panel, so
                    // it is mapped to the window before the two are compared.
                    const QRect place(control->mapTo(&window, QPoint(0, 0)), control->size());
                    EXPECT_TRUE(window.rect().contains(place))
                        << qPrintable(name) << " lies outside the window";
                    EXPECT_EQ(textCutShort(control), QString()) << qPrintable(name);
                }
                // The second F5 closes the panel again, so the next direction starts from the
                // normal height.
                if (testPanel)
                    pressF5(&window);
            }
        }
        window.close();
    }
}

TEST_F(KeypadCopyTest, windowComesBackWhereItWasClosed)
{
    {
        frmCopyHMI window(kAddress);
        window.show();
        window.move(130, 90);
        // A window system may carry out the move later, so events run until the position has
        // arrived. The result is not checked here; a move that failed shows in the checks below.
        waitUntil([&] { return window.pos() == QPoint(130, 90); }, 500);
        window.close();
    }
    const platform::SettingsStore settings;
    const QString left = settings.get(QStringLiteral("frmCopyHMI"), QStringLiteral("Left"));
    EXPECT_FALSE(left.isEmpty());
    frmCopyHMI again(kAddress);
    again.show();
    // Opening the window again must not change the stored value; only the position it was closed
    // at counts.
    EXPECT_EQ(settings.get(QStringLiteral("frmCopyHMI"), QStringLiteral("Left")), left);
    EXPECT_NEAR(again.x(), 130, 2);
    again.close();
}

TEST_F(KeypadCopyTest, testMode_answersTheKeypadsMessageWithTheTestFrameAndShowsIt)
{
    startKeypad();
    frmCopyHMI window(kAddress);
    window.show();
    auto *start = child<QPushButton>(&window, "cmdStartTest");
    auto *stop = child<QPushButton>(&window, "cmdStopTest");
    auto *buffer = child<QLabel>(&window, "lblBufferEntrada");
    auto *counter = child<QLabel>(&window, "lblTickCount");

    start->click();
    ASSERT_FALSE(start->isEnabled());
    ASSERT_TRUE(stop->isEnabled());
    // Eight bytes are sent, and the label must show each as a decimal number with a space on
    // either side: 02 becomes " 2 " and 06 becomes " 6 ".
    keypad->sendMessage(QByteArray::fromHex("0200000600000300"));

    ASSERT_TRUE(waitUntil([&] { return !keypad->frames().isEmpty(); }));
    EXPECT_EQ(keypad->frames().first().kind, sim::KeypadFrame::Kind::Test);
    // The test frame carries its text in the 32 bytes after the first one.
    EXPECT_EQ(
        keypad->frames().first().bytes.mid(1, 32), QByteArray("Tarvenhold x HMI------QOR-------"));
    EXPECT_EQ(buffer->text(), QStringLiteral(" 2  0  0  6  0  0  3  0 "));
    EXPECT_NE(counter->text(), QStringLiteral("0"));
    EXPECT_TRUE(keypad->violations().isEmpty());

    stop->click();
    EXPECT_TRUE(start->isEnabled());
    EXPECT_TRUE(buffer->text().isEmpty());
    EXPECT_TRUE(window.link().AbrePortaSerial()); // the port was let go
    window.close();
}

TEST_F(KeypadCopyTest, testModeWithAMessageCutShort_saysSoAndStops)
{
    startKeypad();
    frmCopyHMI window(kAddress);
    // Set before the test mode starts, so that the wait for the rest of the message ends well
    // within the 2000 ms that waitUntil allows.
    window.link().setReplyTimeoutMs(300);
    window.show();
    auto *start = child<QPushButton>(&window, "cmdStartTest");
    start->click();

    // Only four bytes arrive, where the complete message of the test above has eight, so the rest
    // never comes and the time-out has to end the test mode.
    keypad->sendMessage(QByteArray::fromHex("02000006"));

    EXPECT_TRUE(waitUntil([&] { return !boxes.boxes().isEmpty(); }));
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Error : serial communication error !")});
    EXPECT_TRUE(start->isEnabled());
    EXPECT_FALSE(window.link().isOpen());
    window.close();
}

TEST_F(KeypadCopyTest, startTestWithThePortHeld_showsNothingAndLeavesStartEnabled)
{
    startKeypad();
    // QSerialPort opens a port for exclusive use, so while this object holds it the window's own
    // attempt must fail.
    QSerialPort other(keypad->devicePath());
    ASSERT_TRUE(other.open(QIODevice::ReadWrite));
    frmCopyHMI window(kAddress);
    window.show();
    auto *start = child<QPushButton>(&window, "cmdStartTest");

    start->click();

    // Unlike a transfer on a busy port, which shows boxes, starting the test mode fails without a
    // word and leaves the buttons as they were.
    EXPECT_TRUE(boxes.boxes().isEmpty());
    EXPECT_TRUE(start->isEnabled());
    EXPECT_FALSE(child<QPushButton>(&window, "cmdStopTest")->isEnabled());
    window.close();
}

TEST_F(KeypadCopyTest, transferWhileTheTestRuns_isRefusedWithTheBusyPortTwice)
{
    startKeypad(keypadMemory());
    frmCopyHMI window(kAddress);
    window.show();
    // The running test mode keeps the port open, and that is what makes it unavailable to the
    // transfer started next.
    child<QPushButton>(&window, "cmdStartTest")->click();

    child<QPushButton>(&window, "cmdHMIPC")->click();

    // The busy port is reported two times, followed by the message of the failed transfer, in
    // exactly this order.
    EXPECT_EQ(boxes.texts(),
        (QStringList{QStringLiteral("Not available serial port !"),
            QStringLiteral("Not available serial port !"),
            QStringLiteral("An error ocurred during transfer: try again.")}));
    EXPECT_TRUE(child<QWidget>(&window, "picHMIPC")->isEnabled());
    window.close();
}

// The window names no button for Enter: it presses the focused button, and elsewhere none.
TEST_F(KeypadCopyTest, enterPressesTheFocusedButtonAndElsewhereNone)
{
    frmCopyHMI window(kAddress);
    window.show();
    expectEnterPressesTheFocusedButton(&window);
    window.close();
}

TEST_F(KeypadCopyTest, showCopyFunction_opensTheWindowModallyUntilItIsClosed)
{
    QString caption;
    // Set up beforehand, because ShowCopyFunction does not return until the window is closed. The
    // timer then fires in the event loop of the open window.
    QTimer::singleShot(100, [&] {
        // The window is created inside ShowCopyFunction and the test has no pointer to it, so it
        // is looked up by its object name among the top-level windows.
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->objectName() == QLatin1String("frmCopyHMI") && window->isVisible()) {
                caption = window->windowTitle();
                // This click is what closes the window; without it the modal call would never
                // return.
                child<QPushButton>(window, "cmdOK")->click();
            }
        }
    });

    CopyClass copy;
    copy.ShowCopyFunction(kAddress);

    // The caption stays empty if the timer found no visible window, so this also proves that the
    // window was really open.
    EXPECT_EQ(caption, QStringLiteral("Copy Function of HMI"));
    EXPECT_FALSE(platform::SettingsStore()
                     .get(QStringLiteral("frmCopyHMI"), QStringLiteral("Left"))
                     .isEmpty());
}
