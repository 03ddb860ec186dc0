/*
 * Checks that a missing wave file is reported by the return value, and takes the help window
 * through opening at a context, links, history, use over a modal dialog, a missing file and
 * translated texts. The tests share one help window, reached through platform::helpWindow(), so
 * the fixture hides it after each of them. What the window shows is judged by the browser's source
 * and scroll position. The macro has to stand before the QTest include, because that header reads
 * it when it defines the mouse functions.
 */
#define QTEST_QPA_MOUSE_HANDLING // clicks go the way a user's do, stopped by a modal window
#include "platform/Help.h"
#include "platform/Sound.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TestEnvironment.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

TEST(Sound, aMissingFilePlaysNothingAndSaysSo)
{
    EXPECT_FALSE(platform::playWaveFile("/nonexistent/Alert.wav", true));
    EXPECT_FALSE(platform::playWaveFile("/nonexistent/Alert.wav", false));
}

// The help window is the program's own: it shows the fixture help of tests/platform/data.
class HelpWindow : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The window is hidden and not deleted, because showHelp() uses it again; a null pointer
        // means there is nothing to hide.
        if (QWidget *window = platform::helpWindow())
            window->hide();
    }

    // The name the program gives the help file; the window shows the ".html" beside it.
    static QString helpFile() { return QStringLiteral(PLATFORM_TEST_DATA "/Help/Qundrae.HLP"); }
    static QUrl page(const char *name, const char *anchor = nullptr)
    {
        QUrl url = QUrl::fromLocalFile(QStringLiteral(PLATFORM_TEST_DATA "/Help/") + name);
        // Without an anchor the address has no fragment, so page("Qundrae.html") and
        // page("Qundrae.html", "ctx1") differ when sources are compared.
        if (anchor)
            url.setFragment(QLatin1String(anchor));
        return url;
    }
    static QTextBrowser *browser() { return platform::helpBrowser(); }
    static int scrolled() { return browser()->verticalScrollBar()->value(); }
    static void trigger(const char *action)
    {
        platform::helpWindow()->findChild<QAction *>(QLatin1String(action))->trigger();
    }
    // Clicks a link of the page by its text, as a user would.
    static void clickLink(const QString &text)
    {
        QTextBrowser *view = browser();
        // find() searches onward from the cursor, so a link above the last match would be missed
        // without this. A failed ASSERT leaves just this helper, and the calling test goes on.
        view->moveCursor(QTextCursor::Start);
        ASSERT_TRUE(view->find(text));
        QTextCursor cursor = view->textCursor();
        // One character into the match puts the point inside the link and not on its edge.
        // cursorRect() answers in viewport coordinates, which is why the click goes to viewport().
        cursor.setPosition(cursor.selectionStart() + 1);
        const QPoint at = view->cursorRect(cursor).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    }
};

TEST_F(HelpWindow, opensAtTheContextsAnchorAndIsReusedForTheNextCall)
{
    ASSERT_TRUE(platform::showHelp(helpFile(), 68));
    QWidget *window = platform::helpWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(browser()->source(), page("Qundrae.html", "ctx68"));
    // Kept for comparison: anchor 1 must scroll to somewhere between the top and this position.
    const int at68 = scrolled();
    EXPECT_GT(at68, 0);

    ASSERT_TRUE(platform::showHelp(helpFile(), 1));
    EXPECT_EQ(platform::helpWindow(), window);
    // An unchanged pointer would not reveal a second window beside the first, so the windows are
    // counted by object name.
    int windows = 0;
    for (const QWidget *widget : QApplication::topLevelWidgets())
        windows += widget->objectName() == u"frmHelp" ? 1 : 0;
    EXPECT_EQ(windows, 1);
    EXPECT_GT(scrolled(), 0);
    EXPECT_LT(scrolled(), at68);

    // Asked for the same place after the user scrolled away, it goes back there.
    ASSERT_TRUE(platform::showHelp(helpFile(), 68));
    // Moving the bar leaves the source at ctx68, so the next call asks for the address already set
    // and must scroll all the same.
    browser()->verticalScrollBar()->setValue(0);
    ASSERT_TRUE(platform::showHelp(helpFile(), 68));
    EXPECT_EQ(scrolled(), at68);

    ASSERT_TRUE(platform::showHelpContents(helpFile()));
    EXPECT_EQ(browser()->source(), page("Qundrae.html"));
    EXPECT_EQ(scrolled(), 0);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Help"));
}

TEST_F(HelpWindow, followsALinkToAnotherPageAndGoesBackForwardAndToTheContents)
{
    ASSERT_TRUE(platform::showHelpContents(helpFile()));
    clickLink(QStringLiteral("Another file"));
    EXPECT_EQ(browser()->source(), page("Other.html", "ctx5"));
    EXPECT_GT(scrolled(), 0);
    clickLink(QStringLiteral("Back to the main window"));
    EXPECT_EQ(browser()->source(), page("Qundrae.html", "ctx1"));

    // The history now holds the contents, Other.html at ctx5 and Qundrae.html at ctx1, with the
    // last one showing.
    trigger("helpBack");
    EXPECT_EQ(browser()->source(), page("Other.html", "ctx5"));
    trigger("helpForward");
    EXPECT_EQ(browser()->source(), page("Qundrae.html", "ctx1"));
    // Returns to Other.html first, so that the contents action has to change the page and not only
    // scroll.
    trigger("helpBack");
    trigger("helpContents");
    EXPECT_EQ(browser()->source(), page("Qundrae.html"));
    EXPECT_EQ(scrolled(), 0);
}

// Help asked for from a modal window (a wizard, a message box) can be read and used while
// that window waits.
TEST_F(HelpWindow, overAModalWindowTheHelpStaysUsable)
{
    QDialog modal;
    QUrl followed;
    // exec() blocks until accept(), so the steps are queued beforehand and run inside the dialog's
    // event loop.
    QTimer::singleShot(0, &modal, [&] {
        ASSERT_TRUE(platform::showHelpContents(helpFile()));
        EXPECT_EQ(platform::helpWindow()->windowHandle()->transientParent(), modal.windowHandle());
        clickLink(QStringLiteral("Serial port not available"));
        followed = browser()->source();
        modal.accept();
    });
    modal.exec();
    EXPECT_EQ(followed, page("Qundrae.html", "ctx68"));

    ASSERT_TRUE(platform::showHelp(helpFile(), 1));
    // The same window is shown again after the dialog has closed and must no longer be tied to it.
    EXPECT_EQ(platform::helpWindow()->windowHandle()->transientParent(), nullptr);
}

TEST_F(HelpWindow, aMissingHelpFileIsNamedInAMessage)
{
    ScriptedMessageBoxes boxes;
    const QString missing = TestEnvironment::instance().root() + "/Help/Qundrae.HLP";
    EXPECT_FALSE(platform::showHelp(missing, 1));
    // The message names the ".html" that is looked for, not the ".HLP" that was passed in.
    EXPECT_EQ(boxes.texts(),
        QStringList{"The help file was not found: " + TestEnvironment::instance().root()
            + "/Help/Qundrae.html"});
    EXPECT_EQ(boxes.boxes()[0].style, 48);

    boxes.clear();
    // With MissingHelp::Return the result alone tells of the failure; no box appears, not even for
    // an empty path.
    EXPECT_FALSE(platform::showHelpContents(missing, platform::MissingHelp::Return));
    EXPECT_FALSE(platform::showHelp(QString(), 1, platform::MissingHelp::Return));
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(HelpWindow, itsTextsAreTheOnesTheLanguageGave)
{
    // The texts go by position: the first becomes the title, the second the text of helpBack.
    platform::setHelpTexts({"Ajuda do Tarvenhold", "Voltar", "Avançar", "Conteúdo", "", ""});
    ASSERT_TRUE(platform::showHelp(helpFile(), 1));
    EXPECT_EQ(platform::helpWindow()->windowTitle(), QStringLiteral("Ajuda do Tarvenhold"));
    EXPECT_EQ(platform::helpWindow()->findChild<QAction *>("helpBack")->text(), "Voltar");
    // The texts outlast this test, and another one expects the title "Help", so they are taken
    // back here.
    platform::setHelpTexts({});
}

} // namespace
