// The copy window, headless: the test panel, its place, and the serial test mode against
// the keypad simulator.
#include "KeypadCopyFixture.h"
#include "common/WindowHelpers.h"
#include "keypadcopy/CopyClass.h"
#include "keypadcopy/frmCopyHMI.h"
#include "platform/SettingsStore.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSerialPort>
#include <QThread>
#include <QTimer>
#include <functional>

namespace {

// Lets the window's events run until the condition holds or the time is up.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 2000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    return condition();
}

template <typename Widget> Widget *child(QWidget *window, const char *name)
{
    auto *widget = window->findChild<Widget *>(QLatin1String(name));
    EXPECT_TRUE(widget) << name;
    return widget;
}

void pressF5(QWidget *target)
{
    QKeyEvent key(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &key);
}

} // namespace

TEST_F(KeypadCopyTest, f5_showsAndHidesTheTestPanelWhicheverControlHasTheFocus)
{
    frmCopyHMI window(kAddress);
    window.show();
    auto *start = child<QPushButton>(&window, "cmdHMIPC");
    start->setFocus();
    const int normal = twipsToPixels(frmCopyHMI::kHeightTwips, Qt::Vertical);
    const int withTest = twipsToPixels(frmCopyHMI::kTestHeightTwips, Qt::Vertical);
    EXPECT_EQ(window.height(), normal);

    pressF5(start);
    EXPECT_EQ(window.height(), withTest);
    pressF5(&window);
    EXPECT_EQ(window.height(), normal);

    window.setFixedHeight(normal + 40); // another height goes back to the normal one
    pressF5(start);
    EXPECT_EQ(window.height(), normal);
    window.close();
}

TEST_F(KeypadCopyTest, windowComesBackWhereItWasClosed)
{
    {
        frmCopyHMI window(kAddress);
        window.show();
        window.move(130, 90);
        waitUntil([&] { return window.pos() == QPoint(130, 90); }, 500);
        window.close();
    }
    const platform::SettingsStore settings;
    const QString left = settings.get(QStringLiteral("frmCopyHMI"), QStringLiteral("Left"));
    EXPECT_FALSE(left.isEmpty());
    frmCopyHMI again(kAddress);
    again.show();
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
    keypad->sendMessage(QByteArray::fromHex("0200000600000300"));

    ASSERT_TRUE(waitUntil([&] { return !keypad->frames().isEmpty(); }));
    EXPECT_EQ(keypad->frames().first().kind, sim::KeypadFrame::Kind::Test);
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
    window.link().setReplyTimeoutMs(300);
    window.show();
    auto *start = child<QPushButton>(&window, "cmdStartTest");
    start->click();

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
    QSerialPort other(keypad->devicePath());
    ASSERT_TRUE(other.open(QIODevice::ReadWrite));
    frmCopyHMI window(kAddress);
    window.show();
    auto *start = child<QPushButton>(&window, "cmdStartTest");

    start->click();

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
    child<QPushButton>(&window, "cmdStartTest")->click();

    child<QPushButton>(&window, "cmdHMIPC")->click();

    EXPECT_EQ(boxes.texts(),
        (QStringList{QStringLiteral("Not available serial port !"),
            QStringLiteral("Not available serial port !"),
            QStringLiteral("An error ocurred during transfer: try again.")}));
    EXPECT_TRUE(child<QWidget>(&window, "picHMIPC")->isEnabled());
    window.close();
}

TEST_F(KeypadCopyTest, showCopyFunction_opensTheWindowModallyUntilItIsClosed)
{
    QString caption;
    QTimer::singleShot(100, [&] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->objectName() == QLatin1String("frmCopyHMI") && window->isVisible()) {
                caption = window->windowTitle();
                child<QPushButton>(window, "cmdOK")->click();
            }
        }
    });

    CopyClass copy;
    copy.ShowCopyFunction(kAddress);

    EXPECT_EQ(caption, QStringLiteral("Copy Function of HMI"));
    EXPECT_FALSE(platform::SettingsStore()
                     .get(QStringLiteral("frmCopyHMI"), QStringLiteral("Left"))
                     .isEmpty());
}
