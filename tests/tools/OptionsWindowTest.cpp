// The options window through the tools library's class: the copy it edits, the tab it
// reopens on, the single-tab commands, the colour and Restore Defaults.
#include "ToolsFixture.h"
#include "platform/SettingsStore.h"
#include "tests/support/EnterKey.h"
#include "tools/ToolsClass.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QLabel>
#include <QSlider>
#include <QTabWidget>
#include <utility>

namespace {

using platform::MessageAnswer::No;
using platform::MessageAnswer::Ok;
using platform::MessageAnswer::Yes;

class OptionsWindow : public ToolsTest
{
protected:
    // Runs one ToolsClass method with `steps` played at the options window.
    void withOptions(void (ToolsClass::*method)(), std::function<void(QWidget *)> steps)
    {
        withWindow(
            "frmOptions",
            [method] {
                // A new object for each opening, destroyed as soon as the method returns. No
                // member of it carries over to the next opening, so what a later window shows has
                // to come from the store or from the global options.
                ToolsClass tools;
                (tools.*method)();
            },
            std::move(steps));
    }

    static void click(QWidget *window, const char *button)
    {
        // A button that cannot be clicked is reported by name, but the remaining steps still run.
        EXPECT_TRUE(clickButton(window, QLatin1String(button))) << button;
    }
    static QCheckBox *box(QWidget *window, const char *name)
    {
        return child<QCheckBox>(window, name);
    }
    // The visible tabs of the window, by index.
    static QList<int> visibleTabs(QWidget *window)
    {
        auto *tabs = child<QTabWidget>(window, "mstTab");
        QList<int> visible;
        // count() includes hidden tabs, and hiding one does not renumber the others. A window that
        // shows just its fourth tab therefore gives {3}, not {0}.
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->isTabVisible(i))
                visible << i;
        }
        return visible;
    }
};

// No window of the library names a button for Enter: it presses the focused button, and in
// a box or list no button.
TEST_F(ToolsTest, enterPressesTheFocusedButtonInEveryWindowOfTheLibrary)
{
    // Pairs each window's name with the method that opens it. A window added to the library is
    // covered once it has a row here.
    const std::pair<const char *, void (ToolsClass::*)()> windows[]
        = {{"frmOptions", &ToolsClass::Options}, {"frmLanguage", &ToolsClass::SelectLanguage},
            {"frmDrivesNet", &ToolsClass::DrivesNet}};
    for (const auto &window : windows) {
        const auto method = window.second;
        withWindow(
            window.first,
            [method] {
                ToolsClass tools;
                (tools.*method)();
            },
            [](QWidget *shown) {
                expectEnterPressesTheFocusedButton(shown);
                // Nothing in the key check is relied on to close the window, so it is closed here
                // before the next one opens.
                shown->close();
            });
    }
}

TEST_F(OptionsWindow, showsTheOptionsOnFiveTabsInTheLanguage)
{
    // The OK test below starts with this box ticked and clears it by a click, so the cleared box
    // here shows that the option's text was read.
    MyConf.strSerialPortTestAtStartup = QStringLiteral("No");
    withOptions(&ToolsClass::Options, [](QWidget *window) {
        EXPECT_EQ(window->windowTitle(), "Options");
        auto *tabs = child<QTabWidget>(window, "mstTab");
        QStringList captions;
        for (int i = 0; i < tabs->count(); ++i)
            captions << tabs->tabText(i);
        EXPECT_EQ(captions,
            QStringList({"General", "Background color", "Standard", "Startup", "Effect"}));
        EXPECT_EQ(tabs->currentIndex(), 0);
        EXPECT_EQ(box(window, "chkSound")->text(), "Sound a tone");
        EXPECT_TRUE(box(window, "chkSound")->isChecked());
        EXPECT_FALSE(box(window, "chkSoundClosingWindow")->isChecked());
        EXPECT_TRUE(box(window, "chkConfirmAction")->isChecked());
        EXPECT_TRUE(box(window, "chkShowWarning")->isChecked());
        EXPECT_FALSE(box(window, "chkSerialPortTest")->isChecked());
        EXPECT_FALSE(box(window, "chkShrinkEffect")->isChecked());
        // The number and the slider show the stored value although the effect's box is cleared:
        // the position is loaded whether or not the effect is in use.
        EXPECT_EQ(textOf(window, "lblShrinkEffectValue"), "40");
        EXPECT_EQ(child<QSlider>(window, "sldShrinkEffect")->value(), 40);
        EXPECT_EQ(child<QWidget>(window, "cmdOK")->toolTip(), "Ok (Alt+O)");
        click(window, "cmdCancel");
    });
    EXPECT_TRUE(played("NIMClick.wav"));
}

TEST_F(OptionsWindow, cancelAfterTickingBoxes_leavesTheOptionsAsTheyWere)
{
    MyConf.strSound = QStringLiteral("No");
    MyConf.strShowWarningAtStartup = QStringLiteral("No");
    publish();
    // Taken after publish(), so that it holds the two changed options. Comparing the whole section
    // afterwards also catches an entry that Cancel adds or removes, not just the edited ones.
    const QMap<QString, QString> before = storedSection(QStringLiteral("MyConf"));
    withOptions(&ToolsClass::Options, [](QWidget *window) {
        box(window, "chkSound")->click();
        box(window, "chkShowWarning")->click();
        box(window, "chkConfirmAction")->click();
        child<QSlider>(window, "sldShrinkEffect")->setValue(90);
        click(window, "cmdCancel");
    });
    EXPECT_EQ(storedSection(QStringLiteral("MyConf")), before);
}

TEST_F(OptionsWindow, theCloseBoxDropsTheEditsToo)
{
    const QMap<QString, QString> before = storedSection(QStringLiteral("MyConf"));
    withOptions(&ToolsClass::Options, [](QWidget *window) {
        box(window, "chkSound")->click();
        // Goes through the window's own close instead of a button, which must count as Cancel and
        // not as OK.
        window->close();
    });
    EXPECT_EQ(storedSection(QStringLiteral("MyConf")), before);
}

TEST_F(OptionsWindow, okHandsOverTheWholeCopy_theFieldsTheWindowDoesNotShowIncluded)
{
    // The window has no control for these fields. They get values of their own so that an OK which
    // passed on just the visible options, or began from the defaults, would lose them and fail the
    // comparison at the end.
    MyConf.intTrials = 3;
    MyConf.intTelegramTimeout = 700;
    MyConf.lngModemDelay = 1234;
    MyConf.intSerialPort = 6;
    MyConf.strPrintMotorImage = QStringLiteral("No");
    MyConf.strGrid = QStringLiteral("Yes");
    MyConf.strToolBar = QStringLiteral("No");
    MyConf.strCommunicateWithTest = QStringLiteral("No");
    MyConf.intChartType = 6;
    publish();
    // The expected section starts as a copy of what is stored now, and just the five entries
    // edited in the window are changed in it below. Any other difference after OK is an error.
    QMap<QString, QString> expected = storedSection(QStringLiteral("MyConf"));
    withOptions(&ToolsClass::Options, [](QWidget *window) {
        box(window, "chkSoundClosingWindow")->click();
        box(window, "chkConfirmAction")->click();
        box(window, "chkSerialPortTest")->click();
        box(window, "chkShrinkEffect")->click();
        child<QSlider>(window, "sldShrinkEffect")->setValue(12);
        // The label follows the slider while the window is open, before OK has stored anything.
        EXPECT_EQ(textOf(window, "lblShrinkEffectValue"), "12");
        click(window, "cmdOK");
    });
    expected[QStringLiteral("strSoundClosingWindow")] = QStringLiteral("Yes");
    expected[QStringLiteral("strConfirmAction")] = QStringLiteral("No");
    expected[QStringLiteral("strSerialPortTestAtStartup")] = QStringLiteral("No");
    expected[QStringLiteral("strShrinkEffect")] = QStringLiteral("Yes");
    expected[QStringLiteral("intShrinkEffect")] = QStringLiteral("12");
    EXPECT_EQ(storedSection(QStringLiteral("MyConf")), expected);
    // The closing sound was switched on by OK, before the window closed.
    EXPECT_TRUE(played("ir_end.wav"));
}

TEST_F(OptionsWindow, anOptionTextOtherThanYesOrNo_leavesItsBoxClearedAndTheTextKept)
{
    MyConf.strConfirmAction = QStringLiteral("Maybe");
    withOptions(&ToolsClass::Options, [](QWidget *window) {
        // "Maybe" says neither yes nor no, so loading does not touch the box and it stays cleared.
        // OK must not write "No" from that state: the text changes when the user clicks the box,
        // not because the window was confirmed.
        EXPECT_FALSE(box(window, "chkConfirmAction")->isChecked());
        click(window, "cmdOK");
    });
    EXPECT_EQ(stored("MyConf", "strConfirmAction"), "Maybe");
}

TEST_F(OptionsWindow, soundATone_beepsOnceWhenTickedOnlyWithSoundsOn)
{
    // Sounds on: loading ticks the box, which beeps once.
    withOptions(&ToolsClass::Options, [](QWidget *window) { click(window, "cmdCancel"); });
    EXPECT_EQ(sounds->beeps, 1);

    // Sounds off: ticking the box beeps not, as the stored option is still off.
    sounds->beeps = 0;
    MyConf.strSound = QStringLiteral("No");
    withOptions(&ToolsClass::Options, [](QWidget *window) {
        EXPECT_FALSE(box(window, "chkSound")->isChecked());
        box(window, "chkSound")->click();
        click(window, "cmdOK");
    });
    EXPECT_EQ(sounds->beeps, 0);
    // The silent click was still an edit: OK stores the tone as switched on, and it can sound from
    // then on.
    EXPECT_EQ(stored("MyConf", "strSound"), "Yes");
}

TEST_F(OptionsWindow, clearingTheShrinkEffect_greysTheSliderAndItsLabels_andKeepsItsPosition)
{
    MyConf.strShrinkEffect = QStringLiteral("Yes");
    // The value 2 is neither the default 40 nor the slider's minimum 1, so a position that was
    // reset while the slider was greyed would be noticed.
    MyConf.intShrinkEffect = 2;
    withOptions(&ToolsClass::Options, [](QWidget *window) {
        const char *controls[] = {"sldShrinkEffect", "lblShrinkEffectValue", "lblMin", "lblMax"};
        for (const char *name : controls)
            EXPECT_TRUE(child<QWidget>(window, name)->isEnabled()) << name;
        EXPECT_EQ(child<QSlider>(window, "sldShrinkEffect")->value(), 2);
        EXPECT_EQ(textOf(window, "lblMin"), "1");
        EXPECT_EQ(textOf(window, "lblMax"), "100");
        EXPECT_EQ(child<QWidget>(window, "lblMin")->toolTip(), "Faster");

        // The box starts ticked, so this click clears it and has to disable the slider together
        // with its three labels.
        box(window, "chkShrinkEffect")->click();
        for (const char *name : controls)
            EXPECT_FALSE(child<QWidget>(window, name)->isEnabled()) << name;
        EXPECT_EQ(child<QSlider>(window, "sldShrinkEffect")->value(), 2);
        click(window, "cmdOK");
    });
    EXPECT_EQ(stored("MyConf", "strShrinkEffect"), "No");
    // The position is stored even with the effect off, so ticking the box again later finds the
    // old value.
    EXPECT_EQ(stored("MyConf", "intShrinkEffect"), "2");
}

TEST_F(OptionsWindow, reopensOnTheTabItWasClosedOn_alsoAfterASingleTabCommand)
{
    withOptions(&ToolsClass::Options, [](QWidget *window) {
        child<QTabWidget>(window, "mstTab")->setCurrentIndex(4);
        click(window, "cmdCancel");
    });
    // The tab is remembered on Cancel as well: it belongs to the window's placement and not to the
    // options being edited.
    EXPECT_EQ(stored("frmOptions", "Table"), "4");
    withOptions(&ToolsClass::Options, [](QWidget *window) {
        EXPECT_EQ(child<QTabWidget>(window, "mstTab")->currentIndex(), 4);
        click(window, "cmdCancel");
    });
    // This command opens on tab 3 and, on closing, stores 3 over the 4 from before. The full
    // window that follows therefore opens on 3. It shows all five tabs again, so the hiding is not
    // remembered, only the index.
    withOptions(&ToolsClass::Options_Debug, [](QWidget *window) { click(window, "cmdCancel"); });
    withOptions(&ToolsClass::Options, [](QWidget *window) {
        EXPECT_EQ(child<QTabWidget>(window, "mstTab")->currentIndex(), 3);
        EXPECT_EQ(visibleTabs(window), QList<int>({0, 1, 2, 3, 4}));
        click(window, "cmdCancel");
    });
}

TEST_F(OptionsWindow, eachSingleTabCommandShowsItsTabAlone)
{
    const struct
    {
        void (ToolsClass::*method)();
        int tab;
    } cases[] = {
        {&ToolsClass::Options_General, 0},
        {&ToolsClass::Options_BackColor, 1},
        {&ToolsClass::Options_SetAsDefault, 2},
        {&ToolsClass::Options_Debug, 3},
    };
    for (const auto &c : cases) {
        // Tab 4 belongs to none of these commands, so a window that followed the stored tab
        // instead of its command would fail. It is stored again in each pass because closing the
        // window overwrites it.
        store(QStringLiteral("frmOptions"), QStringLiteral("Table"), QStringLiteral("4"));
        const int tab = c.tab;
        withOptions(c.method, [tab](QWidget *window) {
            EXPECT_EQ(child<QTabWidget>(window, "mstTab")->currentIndex(), tab);
            EXPECT_EQ(visibleTabs(window), QList<int>({tab}));
            click(window, "cmdCancel");
        });
    }
}

TEST_F(OptionsWindow, theBackgroundColour_comesFromTheColourDialog_whoseCancelKeepsIt)
{
    // Cancel: the system colour of the default stays.
    script->on(QStringLiteral("dlgCommonDialog"),
        [](QWidget *dialog) { static_cast<QDialog *>(dialog)->reject(); });
    // The answer to the colour dialog is scripted before the options window opens, since the
    // dialog comes up while cmdBackColor is being clicked.
    withOptions(&ToolsClass::Options_BackColor, [](QWidget *window) {
        // The default is a system colour, so the preview is compared with the palette's dark
        // colour and not with fixed components, which differ between desktops.
        EXPECT_EQ(child<QLabel>(window, "picPreview")->palette().color(QPalette::Window),
            QApplication::palette().color(QPalette::Dark));
        click(window, "cmdBackColor");
        click(window, "cmdOK");
    });
    // OK after a cancelled dialog stores the system colour's number again. Had the window stored
    // the colour it displays, the option would no longer follow the system's palette.
    EXPECT_EQ(stored("MyConf", "lngMainBackColor"), "-2147483636");

    // A colour chosen: stored with red in the lowest byte, and shown.
    script->on(QStringLiteral("dlgCommonDialog"), [](QWidget *dialog) {
        // The cast relies on the dialog of this name being Qt's colour dialog; another kind of
        // dialog under the same name would make it invalid.
        auto *colours = static_cast<QColorDialog *>(dialog);
        // The three components differ, so an exchange of red and blue cannot go unnoticed.
        colours->setCurrentColor(QColor(0x10, 0x20, 0x30));
        colours->accept();
    });
    withOptions(&ToolsClass::Options_BackColor, [](QWidget *window) {
        click(window, "cmdBackColor");
        // The preview changes as soon as the dialog is accepted, before OK hands the colour over.
        EXPECT_EQ(child<QLabel>(window, "picPreview")->palette().color(QPalette::Window),
            QColor(0x10, 0x20, 0x30));
        click(window, "cmdOK");
    });
    // Blue is in the highest of the three bytes and red in the lowest: 0x30 * 65536 + 0x20 * 256 +
    // 0x10 = 3153936, stored as decimal text.
    EXPECT_EQ(stored("MyConf", "lngMainBackColor"), QString::number(0x302010));
}

class RestoreDefaults : public OptionsWindow
{
protected:
    void SetUp() override
    {
        OptionsWindow::SetUp();
        // These values differ from the defaults 1, 5 and "Yes", so the tests can tell a restored
        // option from an untouched one.
        MyConf.intSerialPort = 4;
        MyConf.intTrials = 2;
        MyConf.strSound = QStringLiteral("No");
        publish();
        // No field of the options carries this entry. It is stored after publish(), and it
        // vanishes only if the restore deletes the section instead of saving over it.
        store(QStringLiteral("MyConf"), QStringLiteral("Language"), QStringLiteral("English"));
        // Six of these sections are forgotten by a restore; "frmHMIKVXAdvanced" is there to be
        // kept. The stored 120 makes either outcome visible.
        for (const char *section : {"frmMain", "frmDrive", "frmCopy", "frmHMIKVX", "frmOptions",
                 "frmLanguage", "frmHMIKVXAdvanced"})
            store(QLatin1String(section), QStringLiteral("Left"), QStringLiteral("120"));
        store(QStringLiteral("SelectedAddress"), QStringLiteral("Plant"), QStringLiteral("05"));
    }
};

TEST_F(RestoreDefaults, answeredYes_resetsTheOptionsAndForgetsThePlacements_thenCloses)
{
    // The answers are used in the order they are queued: Yes for the question, then Ok for the
    // notice about the serial port. Both must be waiting before the button is clicked, as the
    // boxes appear during the click.
    boxes->answerNext(Yes);
    boxes->answerNext(Ok);
    withOptions(&ToolsClass::Options, [](QWidget *window) {
        box(window, "chkConfirmAction")->click(); // an edit the restore drops
        child<QTabWidget>(window, "mstTab")->setCurrentIndex(2);
        click(window, "cmdDefault");
        // The restore closes the window by itself within the click on cmdDefault, so these steps
        // need no Cancel or OK.
        EXPECT_FALSE(window->isVisible());
    });
    // Stops the test on a wrong number of boxes, because both are read by index below.
    ASSERT_EQ(boxes->boxes().size(), 2);
    EXPECT_EQ(boxes->texts(),
        QStringList({"Default setting will be loaded.\r\nAre you sure ?",
            "Serial port COM XX may have been changed. Please verify !\r\n\r\n"
            "This window will be automatically closed."}));
    EXPECT_EQ(boxes->boxes()[0].style, 36 + 16384);
    EXPECT_EQ(boxes->boxes()[1].style, 64 + 16384);
    EXPECT_EQ(boxes->boxes()[0].helpContext, 73);
    EXPECT_EQ(boxes->boxes()[1].helpContext, 73);

    // Every option at its default, the language and the port included.
    EXPECT_EQ(stored("MyConf", "intSerialPort"), "1");
    EXPECT_EQ(stored("MyConf", "intTrials"), "5");
    EXPECT_EQ(stored("MyConf", "strSound"), "Yes");
    // The edit had turned this option to "No" in the window's copy. "Yes" shows that closing after
    // a restore does not hand that copy over the fresh defaults.
    EXPECT_EQ(stored("MyConf", "strConfirmAction"), "Yes");
    EXPECT_EQ(stored("MyConf", "strLanguage"), "English");
    EXPECT_EQ(stored("MyConf", "lngMainBackColor"), "-2147483636");
    EXPECT_EQ(stored("MyConf", "strShrinkEffect"), "No");
    EXPECT_EQ(stored("MyConf", "intShrinkEffect"), "40");
    EXPECT_EQ(stored("MyConf", "intTelegramTimeout"), "300");
    // The section was deleted: values no field carries are gone, and it holds what saving
    // the defaults alone writes.
    EXPECT_EQ(stored("MyConf", "Language"), "<missing>");
    const QMap<QString, QString> restored = storedSection(QStringLiteral("MyConf"));
    // The section has to be empty before the defaults are saved for comparison. Otherwise an entry
    // the restore had wrongly left behind would survive here too, and the two maps would agree in
    // spite of it.
    platform::SettingsStore().deleteSection(QStringLiteral("MyConf"));
    MyConf = defaultConf();
    WinReg_SaveMyconf();
    EXPECT_EQ(storedSection(QStringLiteral("MyConf")), restored);

    // "frmOptions" is not among these: its section was deleted as well, but the closing window
    // filled it again.
    for (const char *section : {"frmMain", "frmDrive", "frmCopy", "frmHMIKVX", "frmLanguage"})
        EXPECT_TRUE(storedSection(QLatin1String(section)).isEmpty()) << section;
    EXPECT_EQ(stored("frmHMIKVXAdvanced", "Left"), "120");
    EXPECT_EQ(stored("SelectedAddress", "Plant"), "05");
    EXPECT_EQ(stored("MyProject", "strName"), "Plant");
    // The window stored its tab and its centred place again as it closed.
    EXPECT_EQ(stored("frmOptions", "Table"), "2");
    EXPECT_NE(stored("frmOptions", "Left"), "120");
}

TEST_F(RestoreDefaults, answeredNo_changesNothing)
{
    const QMap<QString, QString> before = storedSection(QStringLiteral("MyConf"));
    boxes->answerNext(No);
    withOptions(&ToolsClass::Options_SetAsDefault, [](QWidget *window) {
        click(window, "cmdDefault");
        // After No the window stays open, so the steps have to close it themselves.
        EXPECT_TRUE(window->isVisible());
        click(window, "cmdCancel");
    });
    // Just the question was shown. The notice about the serial port belongs to a restore that was
    // carried out.
    EXPECT_EQ(boxes->boxes().size(), 1);
    EXPECT_EQ(storedSection(QStringLiteral("MyConf")), before);
    // The options window's own section is left out, since closing that window stores its place
    // anew whatever the answer was.
    for (const char *section : {"frmMain", "frmDrive", "frmCopy", "frmHMIKVX", "frmLanguage"})
        EXPECT_EQ(stored(QLatin1String(section), QStringLiteral("Left")), "120") << section;
}

} // namespace
