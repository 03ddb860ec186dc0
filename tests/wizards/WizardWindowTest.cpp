// The wizard window and confirmation window every wizard is built on, with a small
// wizard of the test's own: an introduction, two steps and a finish page.
#include "wizards/framework/WizardWindow.h"

#include "WizardFixture.h"
#include "common/WindowHelpers.h"
#include "platform/SettingsStore.h"
#include "tests/support/EnterKey.h"
#include "tests/support/RecordedSounds.h"
#include "tests/wizards/data/frameworkTextIds.h"
#include "wizards/framework/ConfirmWindow.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Opens up the protected side of the framework for the tests: step() reads the current page
// number, button() finds a navigation button, and finishes counts how often Finish() ran.
class TestWizard : public WizardWindow
{
public:
    TestWizard()
    {
        // The order of the addPage() calls gives the page numbers the tests rely on: introduction
        // 0, steps 1 and 2, finish page 3. finishLoading() comes after the last page is added.
        addShowIntro(addPage(texts::IntroductionTitle));
        addPage(texts::Step1);
        addPage(texts::Step2);
        addSaveSettings(addPage(texts::FinishedTitle), texts::FinishedTitle);
        finishLoading();
    }

    int finishes = 0;
    int step() const { return intCurrentStep; }
    QPushButton *button(int index) const { return cmdNav(index); }

protected:
    // Set again for each page prepared, so Finish is allowed on page 3 and withdrawn when Back
    // leads from 3 to 2.
    void preparePage(int intStep, Direction) override { blnFinishAllowed = intStep == 3; }
    QString pictureOf(int) const override { return QStringLiteral("WizardKVX09.svg"); }
    int helpContextId() const override { return 203; }
    void Finish() override
    {
        // The count goes up before the window closes. Without the close(), runModal() in the
        // nested wizard test would not return after Finish.
        ++finishes;
        close();
    }
};

// A click on the box itself (the widget may be wider than the box and its text).
void clickCheck(QCheckBox *check)
{
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(6, check->height() / 2));
}

// Opens the "Wizards" store anew for each read, so a test sees what is stored at that moment. The
// window placements are read from the default store instead.
QString wizardSetting(const QString &key)
{
    return platform::SettingsStore(QStringLiteral("Wizards"))
        .get(QStringLiteral("WizardTemplate"), key);
}

using WizardWindowTest = WizardFixture;

TEST_F(WizardWindowTest, navigationButtonsFollowThePage)
{
    // Must be set before the wizard closes, as the closing sound is expected after Cancel at the
    // end of this test.
    MyConf.strSoundClosingWindow = QStringLiteral("Yes");
    TestWizard wizard;
    wizard.show();
    struct Expected
    {
        bool back, next, finish;
    };
    // One row for each page, indexed by page number: page 0 has no Back, page 3 has no Next, and
    // only page 3 has Finish.
    const Expected pages[]
        = {{false, true, false}, {true, true, false}, {true, true, false}, {true, false, true}};
    for (int page = 0; page < 4; ++page) {
        // An ASSERT, because on a wrong page every comparison below would use the wrong row.
        ASSERT_EQ(wizard.step(), page);
        EXPECT_EQ(shownPage(&wizard), page);
        EXPECT_EQ(wizard.button(Back)->isEnabled(), pages[page].back) << page;
        EXPECT_EQ(wizard.button(Next)->isEnabled(), pages[page].next) << page;
        EXPECT_EQ(wizard.button(Finish)->isEnabled(), pages[page].finish) << page;
        EXPECT_TRUE(wizard.button(Help)->isEnabled());
        EXPECT_TRUE(wizard.button(Cancel)->isEnabled());
        if (page < 3) {
            // Clicked on pages 0 to 2 only, so the loop makes three clicks and ends on page 3.
            ASSERT_TRUE(clickButton(&wizard, nav(Next)));
        }
    }
    EXPECT_EQ(wizard.button(Next)->text(), QStringLiteral("&Next >"));
    // Going back from 3 to 2 shows that Finish is switched off again, not just left on once
    // reached.
    ASSERT_TRUE(clickButton(&wizard, nav(Back)));
    EXPECT_EQ(wizard.step(), 2);
    EXPECT_FALSE(wizard.button(Finish)->isEnabled());

    // Every click plays the click sound; Enter and Esc never close the wizard.
    int clicks = 0;
    for (const auto &sound : sounds->played)
        clicks += sound.path.endsWith(QStringLiteral("/NIMClick.wav")) && sound.async;
    // Three clicks on Next and one on Back make 4. The count is taken before Cancel is clicked,
    // which would change it.
    EXPECT_EQ(clicks, 4);
    QTest::keyClick(&wizard, Qt::Key_Escape);
    QTest::keyClick(&wizard, Qt::Key_Return);
    EXPECT_TRUE(wizard.isVisible());
    ASSERT_TRUE(clickButton(&wizard, nav(Cancel)));
    EXPECT_FALSE(wizard.isVisible());
    // Cancel closes the window without running Finish().
    EXPECT_EQ(wizard.finishes, 0);
    EXPECT_TRUE(played(QStringLiteral("ir_end.wav")));
}

TEST_F(WizardWindowTest, helpOpensTheContentsAndAMissingHelpFileIsTold)
{
    TestWizard wizard;
    wizard.show();
    {
        // The recorder lives in this block only, so it is gone before the missing help file is
        // tried below.
        RecordedHelp help;
        ASSERT_TRUE(clickButton(&wizard, nav(Help)));
        QTest::keyClick(&wizard, Qt::Key_F1);
        ASSERT_EQ(help.pages.size(), 2);
        // The Help button and F1 both ask for the contents, not for the context 203 that
        // helpContextId() returns.
        EXPECT_EQ(help.pages[0].context, platform::kHelpContents);
        EXPECT_EQ(help.pages[1].context, platform::kHelpContents);
    }
    // From here the current help file is a path under the test's base folder, and the message must
    // repeat that path in full.
    setCurrentHelpFile(base + QStringLiteral("/Help/Qundrae.HLP"));
    ASSERT_TRUE(clickButton(&wizard, nav(Help)));
    ASSERT_EQ(boxes->boxes().size(), 1);
    EXPECT_EQ(boxes->boxes()[0].text,
        QStringLiteral("The help could not be opened: ") + base
            + QStringLiteral("/Help/Qundrae.HLP"));
    EXPECT_EQ(boxes->boxes()[0].helpContext, 81);
    EXPECT_EQ(wizard.step(), 0) << "Help changes no page";
}

TEST_F(WizardWindowTest, theIntroductionChoiceIsRecordedAtEachClickAndTheIntroductionStillShows)
{
    {
        TestWizard wizard;
        wizard.show();
        auto *check = wizard.findChild<QCheckBox *>(QStringLiteral("chkShowIntro"));
        ASSERT_TRUE(check);
        EXPECT_EQ(check->text(), QStringLiteral("&Skip this screen in the future."));
        clickCheck(check);
        // The first click ticks the box and the setting is written at once, while the wizard is
        // still open. The second click clears the box and the setting reads as empty.
        EXPECT_EQ(wizardSetting(QStringLiteral("IntroductionScreen")), QStringLiteral("ShowIntro"));
        clickCheck(check);
        EXPECT_EQ(wizardSetting(QStringLiteral("IntroductionScreen")), QString());
        // The third click leaves the box ticked, so the wizard opened below starts with the choice
        // recorded.
        clickCheck(check);
    }
    TestWizard again;
    again.show();
    // The recorded choice neither skips page 0 nor ticks the box of the new wizard.
    EXPECT_EQ(shownPage(&again), 0);
    EXPECT_FALSE(again.findChild<QCheckBox *>(QStringLiteral("chkShowIntro"))->isChecked());
}

TEST_F(WizardWindowTest, everyWizardSharesOneRememberedPositionUnlessClosedMinimised)
{
    {
        TestWizard wizard;
        wizard.show();
        // The store keeps twips while the window moves in pixels, so the value has to survive the
        // way there and back. At 96 dots per inch a pixel is 15 twips, which makes this 100 by 60
        // pixels with no remainder.
        wizard.move(twipsToPixels(1500), twipsToPixels(900, Qt::Vertical));
        wizard.close();
    }
    const platform::SettingsStore store;
    EXPECT_EQ(
        store.get(QStringLiteral("frmWizard"), QStringLiteral("Left")), QStringLiteral("1500"));
    EXPECT_EQ(store.get(QStringLiteral("frmWizard"), QStringLiteral("Top")), QStringLiteral("900"));
    {
        TestWizard next;
        // Checked before show(): the constructor has already put the window at the remembered
        // place.
        EXPECT_EQ(next.pos(), QPoint(twipsToPixels(1500), twipsToPixels(900, Qt::Vertical)));
        next.show();
        next.move(twipsToPixels(3000), twipsToPixels(3000, Qt::Vertical));
        // The wizard is moved to 3000 and then closed while minimised. "Left" must still read 1500
        // afterwards, so that close stores no position.
        next.showMinimized();
        next.close();
    }
    EXPECT_EQ(
        store.get(QStringLiteral("frmWizard"), QStringLiteral("Left")), QStringLiteral("1500"));
}

TEST_F(WizardWindowTest, aWizardHiddenForANestedOneStaysOpenUntilItCloses)
{
    TestWizard wizard;
    bool returned = false;
    // Both timers are set going before or inside runModal() and fire in its event loop. The outer
    // one hides the wizard, and the inner one looks 20 ms later whether the loop is still running.
    QTimer::singleShot(20, &wizard, [&] {
        wizard.hide();
        QTimer::singleShot(20, &wizard, [&] {
            // The flag is set only after runModal() returns, so true here would mean that hiding
            // had ended the loop.
            EXPECT_FALSE(returned) << "hiding ended the wizard";
            wizard.show();
            // Three steps lead from page 0 to page 3, where Finish is allowed. Finish then closes
            // the wizard and lets runModal() return.
            wizard.clickNav(Next);
            wizard.clickNav(Next);
            wizard.clickNav(Next);
            wizard.clickNav(Finish);
        });
    });
    wizard.runModal();
    returned = true;
    EXPECT_EQ(wizard.finishes, 1);
    EXPECT_TRUE(wizard.isClosed());
}

// The confirmation of the test's wizard.
ConfirmTexts testConfirmation()
{
    ConfirmTexts confirm;
    confirm.titleId = texts::ConfirmTitle;
    confirm.textId = texts::ConfirmText;
    confirm.checkId = texts::DontShowConfirmationAgain;
    confirm.okId = texts::ConfirmOk;
    return confirm;
}

// The confirmation names no button for Enter: it presses the focused button (OK), and on
// the check box none.
TEST_F(WizardWindowTest, theConfirmationsEnterPressesTheFocusedButtonOnly)
{
    // The handler is registered before showModal(), which blocks until the window closes. The
    // handler therefore has to close the window itself.
    script->on(QStringLiteral("frmConfirm"), [](QWidget *confirm) {
        expectEnterPressesTheFocusedButton(confirm);
        confirm->close();
    });
    ConfirmWindow::showModal(testConfirmation());
    // Without this count the test would pass even if the window never appeared, since the checks
    // sit inside the handler.
    EXPECT_EQ(script->handled(QStringLiteral("frmConfirm")), 1);
}

TEST_F(WizardWindowTest, theConfirmationRecordsItsChoiceAndClosesWithOk)
{
    script->on(QStringLiteral("frmConfirm"), [](QWidget *confirm) {
        EXPECT_EQ(confirm->windowTitle(), QStringLiteral("Test Finished"));
        EXPECT_EQ(textOf(confirm, QStringLiteral("lblConfirm")),
            QStringLiteral("The test has finished."));
        // The box is clicked first because OK closes the window.
        clickCheck(confirm->findChild<QCheckBox *>(QStringLiteral("chkDontShowAgain")));
        EXPECT_TRUE(clickButton(confirm, QStringLiteral("cmdOK")));
    });
    ConfirmTexts confirm = testConfirmation();
    confirm.helpContextId = 202;
    confirm.clickSound = false;
    ConfirmWindow::showModal(confirm);
    EXPECT_EQ(script->handled(QStringLiteral("frmConfirm")), 1);
    // The choice lands in the same "WizardTemplate" section as the introduction choice, under a
    // key of its own.
    EXPECT_EQ(wizardSetting(QStringLiteral("ConfirmScreen")), QStringLiteral("DontShow"));
    EXPECT_FALSE(played(QStringLiteral("NIMClick.wav"))) << "this wizard's OK plays no click";
    // The placement of the confirmation goes to the default store, under the window's own name.
    EXPECT_TRUE(
        platform::SettingsStore().contains(QStringLiteral("frmConfirm"), QStringLiteral("Left")));
}

} // namespace
