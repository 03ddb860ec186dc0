/*
 * Checks how the four document windows are positioned, closed and operated by keyboard. One table
 * lists each window with its opening method and expected reactions, and most tests loop over it,
 * opening a window through withDocumentWindow and acting on it in a lambda. What outlasts a
 * window, such as the stored position, played sounds and opened help pages, is checked after the
 * call returns. Tests that change MyConf have to publish again before they open a window.
 */
#include "AuxWindowsFixture.h"
#include "auxwindows/document/DocumentClass.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"
#include "platform/SettingsStore.h"
#include "tests/support/EnterKey.h"
#include "tests/support/RecordedSounds.h"
#include "tests/support/ScriptedMessageBoxes.h"

#include <QApplication>
#include <QFileInfo>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>

namespace {

// The expected reactions of one window. The name serves both as the object name to wait for and as
// the section its position is stored under.
struct WindowCase
{
    DocumentMethod method;
    const char *name;
    int helpContext;
    // False for the licence window: Esc leaves it open, and the test then has to close it through
    // the button.
    bool escapeCloses;
    const char *enterButton; // what Enter presses off the buttons
};
const WindowCase kWindows[] = {
    {&DocumentClass::About, "frmAbout", 84, true, ""},
    {&DocumentClass::Warning, "frmWarning", 83, true, "cmdOK"},
    {&DocumentClass::TechnicalSupport, "frmTechnicalSupport", 82, true, ""},
    {&DocumentClass::License, "frmLicense", 24, false, ""},
};

class DocumentClosing : public AuxWindowsTest
{
protected:
    static QString stored(const char *window, const char *key)
    {
        return platform::SettingsStore().get(QLatin1String(window), QLatin1String(key));
    }

    // Marks a sound that was not played asynchronously with " (waited)". Comparing with the bare
    // file names therefore also proves that no sound held up the closing.
    static QStringList fileNames(const RecordedSounds &sounds)
    {
        QStringList names;
        for (const RecordedSounds::Sound &sound : sounds.played)
            names << QFileInfo(sound.path).fileName() + (sound.async ? "" : " (waited)");
        return names;
    }
};

// Counts the resize events of a widget.
class ResizeCounter : public QObject
{
public:
    // Counts from this moment on, so resizes made while the window was being opened are left out.
    explicit ResizeCounter(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::Resize ? 1 : 0;
        // False passes the event on, so the watched widget behaves as it would without the
        // counter.
        return false;
    }
};

TEST_F(DocumentClosing, aWindowOpensCentredFirstAndThenWhereTheUserLastClosedIt)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    for (const WindowCase &c : kWindows) {
        SCOPED_TRACE(c.name);
        withDocumentWindow(c.method, QLatin1String(c.name), [&](QWidget *window) {
            // The frame counts towards the centring: on a screen 1920 wide, an outer width of 600
            // puts the left edge at 660.
            const QSize outer = window->frameGeometry().size();
            EXPECT_EQ(window->pos(),
                QPoint(
                    (screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2));
            window->move(40, 30);
            child<QPushButton>(window, "cmdOK")->click();
        });
        // Positions are stored in twips, rounded to whole numbers, while the window is moved in
        // pixels; both sides are converted separately because the scale may differ.
        EXPECT_EQ(stored(c.name, "Left"), QString::number(qRound(pixelsToTwips(40))));
        EXPECT_EQ(stored(c.name, "Top"), QString::number(qRound(pixelsToTwips(30, Qt::Vertical))));

        withDocumentWindow(c.method, QLatin1String(c.name), [&](QWidget *window) {
            EXPECT_EQ(window->pos(), QPoint(40, 30));
            window->move(70, 60);
            window->close(); // the close box stores it too
        });
        // The move to 200, 150 comes before minimising, so a close that stored the position
        // regardless would replace the 70 checked below.
        withDocumentWindow(c.method, QLatin1String(c.name), [&](QWidget *window) {
            EXPECT_EQ(window->pos(), QPoint(70, 60));
            window->move(200, 150);
            window->setWindowState(Qt::WindowMinimized);
            window->close();
        });
        EXPECT_EQ(stored(c.name, "Left"), QString::number(qRound(pixelsToTwips(70))))
            << "a window closed minimised keeps the position stored before";
        // Opens once more to show that the position kept through the minimised close is also the
        // one used.
        withDocumentWindow(c.method, QLatin1String(c.name), [&](QWidget *window) {
            EXPECT_EQ(window->pos(), QPoint(70, 60));
            window->close();
        });
    }
}

TEST_F(DocumentClosing, aStoredPositionThatIsNotANumberCentresThatSide)
{
    // Left cannot be read as a number while Top holds a valid 25 pixels, which shows that one bad
    // side does not discard the other.
    platform::SettingsStore().save(QStringLiteral("frmAbout"), QStringLiteral("Left"), "left edge");
    platform::SettingsStore().save(QStringLiteral("frmAbout"), QStringLiteral("Top"),
        QString::number(qRound(pixelsToTwips(25, Qt::Vertical))));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    withDocumentWindow(&DocumentClass::About, QStringLiteral("frmAbout"), [&](QWidget *window) {
        EXPECT_EQ(
            window->pos(), QPoint((screen.width() - window->frameGeometry().width()) / 2, 25));
        window->close();
    });
}

TEST_F(DocumentClosing, okClicksAndEveryCloseSoundsTheClosingSound)
{
    MyConf.strSoundClosingWindow = QStringLiteral("Yes");
    // The window reads published settings, so the changed option needs another publish before a
    // window opens.
    publish(QStringLiteral("English"));
    for (const WindowCase &c : kWindows) {
        RecordedSounds sounds;
        withDocumentWindow(c.method, QLatin1String(c.name), [](QWidget *window) {
            QTest::mouseClick(child<QPushButton>(window, "cmdOK"), Qt::LeftButton);
        });
        // The order matters here: the button's click comes first, then the closing sound.
        EXPECT_EQ(fileNames(sounds), QStringList({"NIMClick.wav", "ir_end.wav"})) << c.name;
        EXPECT_EQ(sounds.played.value(0).path, baseFolder() + "/Media/NIMClick.wav");

        // Emptied so that the second closing is judged without the sounds of the first.
        sounds.played.clear();
        withDocumentWindow(
            c.method, QLatin1String(c.name), [](QWidget *window) { window->close(); });
        EXPECT_EQ(fileNames(sounds), QStringList({"ir_end.wav"})) << "the close box does not click";
    }

    // Both options are off, so neither the click nor the closing sound may remain.
    MyConf.strSoundClosingWindow = QStringLiteral("No");
    MyConf.strSound = QStringLiteral("No");
    publish(QStringLiteral("English"));
    RecordedSounds silent;
    withDocumentWindow(&DocumentClass::About, QStringLiteral("frmAbout"),
        [](QWidget *window) { child<QPushButton>(window, "cmdOK")->click(); });
    EXPECT_TRUE(silent.played.isEmpty());
}

TEST_F(DocumentClosing, escPressesOkWhereTheWindowHasItAndEnterClosesTheWarning)
{
    for (const WindowCase &c : kWindows) {
        RecordedSounds sounds;
        withDocumentWindow(c.method, QLatin1String(c.name), [&](QWidget *window) {
            // Keys go to the focused widget, as they would from a keyboard, or to the window
            // itself when nothing has the focus.
            QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, Qt::Key_Escape);
            EXPECT_EQ(window->isVisible(), !c.escapeCloses) << c.name;
            if (window->isVisible())
                child<QPushButton>(window, "cmdOK")->click();
        });
        // Holds for the licence window too, since its button was clicked after Esc had left it
        // open.
        EXPECT_EQ(fileNames(sounds).value(0), "NIMClick.wav") << c.name;
    }

    RecordedSounds sounds;
    withDocumentWindow(&DocumentClass::Warning, QStringLiteral("frmWarning"), [](QWidget *window) {
        // Sent to the window and not to a button, so it tests the window's own answer to Enter.
        // Setup leaves the closing sound unrequested, hence the single click in the list below.
        QTest::keyClick(window, Qt::Key_Return);
        EXPECT_FALSE(window->isVisible());
    });
    EXPECT_EQ(fileNames(sounds), QStringList({"NIMClick.wav"}));
}

TEST_F(DocumentClosing, enterPressesTheFocusedButton_elsewhereOnlyTheWarningsOk)
{
    for (const WindowCase &c : kWindows) {
        withDocumentWindow(c.method, QLatin1String(c.name), [&c](QWidget *window) {
            expectEnterPressesTheFocusedButton(window, QLatin1String(c.enterButton));
            window->close();
        });
    }
}

TEST_F(DocumentClosing, f1OpensTheHelpOfTheLanguageAtTheWindowsContext)
{
    for (const char *language : {"Portuguese", "Spanish"}) {
        publish(QLatin1String(language));
        for (const WindowCase &c : kWindows) {
            // A new recorder for each window, so exactly one page is expected; the size is
            // asserted before the first page is read.
            RecordedHelp help;
            withDocumentWindow(c.method, QLatin1String(c.name), [](QWidget *window) {
                QTest::keyClick(window, Qt::Key_F1);
                window->close();
            });
            ASSERT_EQ(help.pages.size(), 1) << c.name;
            EXPECT_EQ(help.pages[0].context, c.helpContext) << c.name;
            EXPECT_EQ(help.pages[0].file, currentHelpFile()) << language;
        }
    }
}

TEST_F(DocumentClosing, closingShrinksAFixedWindowWhenTheEffectIsOn)
{
    for (const char *effect : {"Yes", "No"}) {
        MyConf.strShrinkEffect = QLatin1String(effect);
        MyConf.intShrinkEffect = 10;
        publish(QStringLiteral("English"));
        // Kept outside the lambda because the counter is destroyed when the steps end.
        int resizes = 0;
        withDocumentWindow(&DocumentClass::TechnicalSupport, QStringLiteral("frmTechnicalSupport"),
            [&](QWidget *window) {
                ResizeCounter counter(window);
                child<QPushButton>(window, "cmdOK")->click();
                // Read directly after the click, so the shrinking has to happen within the click
                // itself.
                resizes = counter.count;
            });
        if (QLatin1String(effect) == u"Yes")
            EXPECT_GE(resizes, 1);
        else
            EXPECT_EQ(resizes, 0);
    }
}

} // namespace
