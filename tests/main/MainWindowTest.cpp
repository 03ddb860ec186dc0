/*
 * Checks the main window through its public items, and the globals and stored settings behind it.
 * A test usually sets options in MyConf or values in the settings store, has the fixture build the
 * window, works a menu item, button or panel, and then compares widget state with MyConf,
 * MyProject and the store. Options must be set before the window is built, because the load reads
 * them. An answer to a message box must be queued before the action that asks. The captions,
 * buttons and panels expected are held in tables, so one helper can check them for a given
 * language offset.
 */
#include "MainFixture.h"
#include "common/WindowHelpers.h"
#include "main/MainWindowReset.h"
#include "main/MainWindowTexts.h"
#include "main/TextIds.h"
#include "platform/Help.h"
#include "platform/SettingsStore.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>

namespace {

// One expected text. The id is the base number in the text table, and a language is picked by
// adding its offset to it, so one row serves the three languages tested.
struct Text
{
    // The key by which the item or panel is looked up. It stays the same in the languages tested,
    // so a lookup does not depend on the text shown.
    const char *name;
    int id;
    // Read as UTF-8, with the "&" that marks the mnemonic, so a moved or lost mnemonic fails the
    // comparison too.
    const char *english;
};

// The menu captions with their text ids and English texts.
const Text kMenuCaptions[] = {
    {"mnuProject", texts::Project, "&Project"},
    {"mnuNew", texts::New, "&New"},
    {"mnuOpen", texts::Open, "&Open"},
    {"mnuClose", texts::Close, "&Close"},
    {"mnuSave", texts::Save, "&Save"},
    {"mnuSaveAs", texts::SaveAs, "Save &As..."},
    {"mnuRemove", texts::Remove, "&Remove"},
    {"mnuPageSetup", texts::PageSetup, "Print Set&up..."},
    {"mnuPrintPreview", texts::PrintPreview, "Print Preview"},
    {"mnuPrint", texts::Print, "&Print..."},
    {"mnuExit", texts::Exit, "E&xit"},
    {"mnuView", texts::View, "&View"},
    {"mnuToolBar", texts::ToolBar, "&ToolBar"},
    {"mnuDriveBar", texts::DriveBar, "&DriveBar"},
    {"mnuStatusBar", texts::StatusBar, "&StatusBar"},
    {"mnuEdit", texts::Offline, "&Offline"},
    {"mnuParameters", texts::Parameters, "&Parameters"},
    {"mnuApplication", texts::ApplicationData, "&Application Data"},
    {"mnuCustomer", texts::CustomerData, "&Customer Data"},
    {"mnuEndUser", texts::EndUserData, "&End User Data"},
    {"mnuDrive", texts::DriveData, "&Drive Data"},
    {"mnuMotor", texts::MotorData, "&Motor Data"},
    {"mnuCommunicate", texts::Online, "On&line"},
    {"mnuSelectDrive", texts::SelectDriveAddress, "&Select Drive Address"},
    {"mnuReadFromDrive", texts::ReadParameters, "&Read Parameters (Drive -> PC)"},
    {"mnuWriteToDrive", texts::WriteParameters, "&Write Parameters (PC -> Drive)"},
    {"mnuCopyHMI", texts::KeypadCopyFunction, "Keypad Copy Function"},
    {"mnuMonitorParameters", texts::MonitorParameters, "&Monitor Parameters"},
    {"mnuDigitalHMI", texts::MonitorUsingKeypad, "Monitor Using &Keypad"},
    {"mnuMonitorParametersusingModem", texts::MonitorParametersUsingModem,
        "Monitor Parameters using Modem"},
    {"mnuChangeDriveAddress", texts::ChangeDriveAddress, "Change Drive Address"},
    {"mnuAcquireParameter", texts::AcquireParameter, "Acquire &Parameter"},
    {"mnuViewChart", texts::ViewChart, "&View Chart"},
    {"mnuIdentifyDrives", texts::IdentifyDrives, "&Identify Drives"},
    {"mnuIdentifyDriveUsingHMI", texts::IdentifyDriveUsingKeypad, "Identify Drive using Keypad"},
    {"mnuCommSettings", texts::CommunicationSettings, "Communication &Settings"},
    {"mnuMacros", texts::Macros, "Macros"},
    {"mnuBasicApplication", texts::BasicApplication, "Basic Application"},
    {"mnuAlwaysLocalCommand", texts::AlwaysLocalCommand, "Always Local Command"},
    {"mnuAlwaysRemoteCommand", texts::AlwaysRemoteCommand, "Always Remote Command"},
    {"mnuMultispeed", texts::Multispeed, "Multispeed with Commands via Digital Inputs"},
    {"mnuLocalRemoteCommand", texts::LocalRemoteCommand,
        "Local/Remote Command with selection via HMI"},
    {"mnuLocalCommand", texts::LocalCommand,
        "Local Command with Reference via HMI and 3-wire Run/Stop Command"},
    {"mnuTools", texts::Tools, "&Tools"},
    {"mnuDrivesNetwork", texts::DrivesNetwork, "&Drives Network"},
    {"mnuParameterConversion", texts::ParameterConversion,
        "Update parameters to other firmware version"},
    {"mnuUpdateCommunicationDrivers", texts::UpdateCommunicationDrivers,
        "Update Communication Drivers via Internet"},
    {"mnuCreateRemoteInformationFile", texts::CreateRemoteInformationFile,
        "Create Remote Information File"},
    {"mnuLanguage", texts::Language, "&Language"},
    {"mnuDebugSettings", texts::Debug, "Debug"},
    {"mnuOptions", texts::Options, "&Options"},
    {"mnuHelp", texts::Help, "&Help"},
    {"mnuTopics", texts::Topics, "&Topics"},
    {"mnuTechnicalSupport", texts::TechnicalSupport, "Technical &Support"},
    {"mnuWarning", texts::Warning, "&Warning"},
    {"mnuLicense", texts::License, "License"},
    {"mnuAbout", texts::About, "&About Tarvenhold"},
    {"mnuPopUp", texts::Options, "&Options"},
    {"mnuGeneralOptions", texts::GeneralConfigurations, "General Configurations"},
    {"mnuBackColor", texts::BackgroundColor, "Background color of the main window"},
    {"mnuSetAsDefault", texts::SetAsDefault, "Set as default"},
    {"mnuLanguage1", texts::Language, "&Language"},
    {"mnuCommSettings1", texts::CommunicationSettings, "Communication &Settings"},
    {"mnuDrive1", texts::DriveData, "&Drive Data"},
};

// The 46 toolbar keys in order with their tooltip ids.
const std::pair<const char *, int> kToolBar[] = {{"New", texts::New}, {"Open", texts::Open},
    {"Close", texts::Close}, {"SaveAs", texts::SaveAs}, {"Remove", texts::Remove},
    {"PageSetup", texts::PageSetup}, {"Print", texts::Print}, {"Exit", texts::Exit},
    {"ToolBar", texts::ToolBar}, {"DriveBar", texts::DriveBar}, {"StatusBar", texts::StatusBar},
    {"Parameters", texts::Parameters}, {"Application", texts::ApplicationData},
    {"Customer", texts::CustomerData}, {"EndUser", texts::EndUserData}, {"Drive", texts::DriveData},
    {"Motor", texts::MotorData}, {"SelectDrive", texts::SelectDriveAddress},
    {"ReadFromDrive", texts::ReadParameters}, {"WriteToDrive", texts::WriteParameters},
    {"CopyHMI", texts::KeypadCopyFunction}, {"MonitorParameters", texts::MonitorParameters},
    {"DigitalHMI", texts::MonitorUsingKeypad},
    {"MonitorParametersusingModem", texts::MonitorParametersUsingModem},
    {"AcquireParameter", texts::AcquireParameter}, {"ViewChart", texts::ViewChart},
    {"IdentifyDrives", texts::IdentifyDrives},
    {"IdentifyDriveUsingHMI", texts::IdentifyDriveUsingKeypad},
    {"CommSettings", texts::CommunicationSettings}, {"BasicApplication", texts::BasicApplication},
    {"AlwaysLocalCommand", texts::AlwaysLocalCommand},
    {"AlwaysRemoteCommand", texts::AlwaysRemoteCommand}, {"Multispeed", texts::Multispeed},
    {"LocalRemoteCommand", texts::LocalRemoteCommand}, {"LocalCommand", texts::LocalCommand},
    {"DrivesNetwork", texts::DrivesNetwork},
    {"ParameterConversion", texts::ParameterConversionToolTip},
    {"UpdateCommunicationDrivers", texts::UpdateCommunicationDrivers},
    {"CreateRemoteInformationFile", texts::CreateRemoteInformationFile},
    {"Language", texts::Language}, {"Options", texts::Options}, {"Topics", texts::Topics},
    {"TechnicalSupport", texts::TechnicalSupport}, {"Warning", texts::Warning},
    {"License", texts::License}, {"About", texts::About}};

// The key and the tooltip can differ in wording or case: the panel "Com XX" has the tooltip
// "Serial port", and "Firmware Version" has "Firmware version". Lookups must use the key as
// spelled here.
const Text kDrivePanels[] = {{"Tag", texts::Tag, "Tag"}, {"Address", texts::Address, "Address"},
    {"Type", texts::Type, "Type"}, {"Firmware Version", texts::FirmwareVersion, "Firmware version"},
    {"Nominal Voltage", texts::NominalVoltage, "Nominal voltage"},
    {"Nominal Current", texts::NominalCurrent, "Nominal current"},
    {"Com XX", texts::SerialPort, "Serial port"}};

// As with the drive panels, the short key finds the panel and the longer text is what its tooltip
// must read: "Scrl" gives "Scroll Lock".
const Text kStatusPanels[] = {{"Status", texts::Status, "Status"},
    {"Caps", texts::CapsLock, "Caps Lock"}, {"Num", texts::NumLock, "Num Lock"},
    {"Ins", texts::InsertKey, "Insert"}, {"Scrl", texts::ScrollLock, "Scroll Lock"},
    {"Date", texts::Date, "Date"}, {"Time", texts::Time, "Time"}};

// The texts a language gives an id: the English ones spelled out, the others from the
// table at id + offset, which must differ from English for most ids.
QString expectedText(int id, const char *english, int offset)
{
    // With offset 1000 the literal is compared, which checks the text table itself as well as the
    // window. With another offset both sides come from the table, so the comparison proves that
    // the window took the right id, not that the wording is right.
    return offset == 1000 ? QString::fromUtf8(english) : *resourceText(id + offset);
}

// Compares menus, address items, tooltips and panels with the texts at the given offset. It
// returns void because ASSERT_NE needs that: a failed assertion leaves this function only, and the
// calling test goes on.
void expectTexts(int offset)
{
    // A menu item is compared by caption, while buttons, panels and the selector further down are
    // compared by tooltip.
    for (const Text &caption : kMenuCaptions) {
        if (caption.id == texts::Macros || caption.id == texts::Debug)
            continue; // kept from the load
        // These two captions are set when the window is loaded and do not follow a later language
        // change, so the callers that care about them check them on their own.
        EXPECT_EQ(gfrmMain->menuItem(QString::fromLatin1(caption.name))->text(),
            expectedText(caption.id, caption.english, offset))
            << caption.name;
    }
    // The address items show a number, not a translated text, so they read the same whatever the
    // offset is.
    for (int address = 1; address <= 30; ++address)
        EXPECT_EQ(gfrmMain->mnuAddress(address)->text(), FormatXX(address));
    // The key table has no English literals, so tooltips are compared with the text table for
    // English as well.
    for (const auto &[key, id] : kToolBar) {
        QAction *button = gfrmMain->toolButton(QString::fromLatin1(key));
        // A missing key stops the check here; going on would call toolTip() through a null
        // pointer.
        ASSERT_NE(button, nullptr) << key;
        EXPECT_EQ(button->toolTip(), *resourceText(id + offset)) << key;
    }
    EXPECT_EQ(gfrmMain->cboDriveAddress()->toolTip(),
        *resourceText(texts::AddressSelectorToolTip + offset));
    for (const Text &panel : kDrivePanels)
        EXPECT_EQ(gfrmMain->sbDriveBar()->panel(QString::fromLatin1(panel.name))->toolTip(),
            expectedText(panel.id, panel.english, offset))
            << panel.name;
    for (const Text &panel : kStatusPanels)
        EXPECT_EQ(gfrmMain->sbStatusBar()->panel(QString::fromLatin1(panel.name))->toolTip(),
            expectedText(panel.id, panel.english, offset))
            << panel.name;
}

} // namespace

// Loads the window once per language and compares its texts, then compares the translations with
// one another. The second part is needed because outside English the first takes its expected
// texts from the same table as the window, and would pass even if that table held English
// throughout.
TEST_F(MainTest, windowLoadedInEachLanguage_showsThatLanguagesCaptionsAndTooltips)
{
    const std::pair<const char *, int> languages[]
        = {{"English", texts::Project}, {"Portuguese", 0}, {"Spanish", 2000}};
    for (const auto &[language, offset] : languages) {
        // Adds the language to failure messages, since the checks in expectTexts report no more
        // than the item's name.
        SCOPED_TRACE(language);
        createWindow(QString::fromLatin1(language));
        expectTexts(offset);
        EXPECT_EQ(gfrmMain->windowTitle(), QStringLiteral("Tarvenhold v5.60"));
        // Left out by expectTexts. In a fresh load this caption does come from the chosen
        // language, unlike after a later change of language.
        EXPECT_EQ(gfrmMain->menuItem(QStringLiteral("mnuMacros"))->text(),
            *resourceText(texts::Macros + offset));
        // With no project open the caption is the translated word followed by a dash in brackets,
        // which in English gives "Project [ - ]".
        EXPECT_EQ(gfrmMain->sbProjectName()->panelText(QStringLiteral("ProjectName")),
            *resourceText(texts::ProjectCaption + offset) + QStringLiteral(" [ - ]"));
        delete gfrmMain;
    }
    // Portuguese and Spanish are real translations, not copies of the English texts.
    EXPECT_NE(*resourceText(texts::Exit), *resourceText(texts::Exit + 1000));
    EXPECT_NE(*resourceText(texts::View + 2000), *resourceText(texts::View + 1000));
    // The Spanish menus are Spanish throughout; only the design's "Macros" reads as in English.
    for (const Text &caption : kMenuCaptions) {
        if (caption.id != texts::Macros) {
            // Compared with the literal rather than the table's English entry, so a Spanish row
            // filled with the English caption is caught. Two languages that happened to share a
            // word would fail here and need an exception like the one for "Macros".
            EXPECT_NE(*resourceText(caption.id + 2000), QString::fromUtf8(caption.english))
                << caption.name;
        }
    }
}

// Changes the language under a window that is already loaded. Its texts must move to Spanish
// without the window being built again, while the two captions fixed at load keep their English
// form.
TEST_F(MainTest, languageChangedAfterLoad_textsFollowButDesignCaptionsStay)
{
    createWindow(QStringLiteral("English"));
    // The three steps depend on their order: the option names the language, SelectLanguage takes
    // it up, and SetMainWindowTexts then writes the texts into the existing window.
    MyConf.strLanguage = QStringLiteral("Spanish");
    SelectLanguage();
    SetMainWindowTexts();
    expectTexts(2000);
    // Loaded in English, so the English word remains although the rest is now Spanish. expectTexts
    // skips both of these items, which is why they are checked here.
    EXPECT_EQ(gfrmMain->menuItem(QStringLiteral("mnuMacros"))->text(), QStringLiteral("Macros"));
    EXPECT_EQ(
        gfrmMain->menuItem(QStringLiteral("mnuDebugSettings"))->text(), QStringLiteral("Debug"));
}

// Checks the order of the buttons twice: by their keys alone, then with the separators in place,
// as they stand on the toolbar.
TEST_F(MainTest, toolbar_holdsTheKeyedButtonsSeparatorsAndAddressSelectorInOrder)
{
    createWindow();
    QStringList expectedKeys;
    for (const auto &[key, id] : kToolBar)
        expectedKeys << QString::fromLatin1(key);
    // Compares the lists as a whole, so an extra, missing or swapped button fails, not just an
    // unknown key.
    EXPECT_EQ(gfrmMain->toolButtonKeys(), expectedKeys);

    // What stands on the toolbar, separators as "|".
    QStringList layout;
    for (const QAction *button : gfrmMain->tbToolBar()->actions())
        layout << (button->isSeparator() ? QStringLiteral("|")
                                         : button->property("key").toString());
    // One separator before the address selector's placeholder and one after each of the five
    // buttons named in the loop below, which makes six. A new separator means changing this count.
    EXPECT_EQ(layout.count(QStringLiteral("|")), 6);
    // If the key were missing, indexOf would give -1. value() returns an empty string for an index
    // out of range, so the checks that follow would fail instead of reading outside the list.
    const qsizetype placeholder = layout.indexOf(QStringLiteral("SelectDrive"));
    EXPECT_EQ(layout.value(placeholder - 1), QStringLiteral("|"));
    EXPECT_EQ(layout.value(placeholder - 2), QStringLiteral("Motor"));
    EXPECT_EQ(layout.value(placeholder + 1), QStringLiteral("ReadFromDrive"));
    // For a key that is missing, indexOf gives -1 and the entry looked at is number 0, the "New"
    // button. That is no separator, so the check still fails as it should.
    for (const char *after : {"Exit", "StatusBar", "CommSettings", "LocalCommand", "Options"})
        EXPECT_EQ(layout.value(layout.indexOf(QLatin1String(after)) + 1), QStringLiteral("|"))
            << after;
    EXPECT_EQ(layout.last(), QStringLiteral("About"));

    // The placeholder's 576 twips or, where Qt draws wider, what "30" and the arrow need.
    QComboBox *selector = gfrmMain->cboDriveAddress();
    // Fills the selector with "01" to "30", padded to two digits, so that its size hint is worked
    // out from real entries and not from an empty list.
    for (int address = 1; address <= 30; ++address)
        selector->addItem(QStringLiteral("%1").arg(address, 2, 10, QChar(u'0')));
    // At 96 dots per inch a pixel is 15 twips, so 576 twips are a little over 38 pixels. This is a
    // lower limit; the style may need more, which the next check covers.
    EXPECT_GE(selector->width(), twipsToPixels(576));
    EXPECT_GE(selector->width(), selector->minimumSizeHint().width());
    EXPECT_FALSE(gfrmMain->toolButton(QStringLiteral("CreateRemoteInformationFile"))->isVisible());
    // This button has a tooltip id of its own, so its tooltip is a full sentence while the menu
    // item of the same function keeps the shorter caption.
    EXPECT_EQ(gfrmMain->toolButton(QStringLiteral("ParameterConversion"))->toolTip(),
        QStringLiteral(
            "Update parameters of the drives on this project to other firmware versions."));
    EXPECT_EQ(gfrmMain->menuItem(QStringLiteral("mnuParameterConversion"))->text(),
        QStringLiteral("Update parameters to other firmware version"));
}

// Uses the pictures of the installation instead of the test's own folder, so a picture file that
// is missing or wrongly named leaves a null icon and is reported by its key.
TEST_F(MainTest, toolbarPictures_areLoadedFromTheGroupFoldersOfTheInstallation)
{
    QDir().rmdir(base + QStringLiteral("/Graphics"));
    const QString shipped = QStringLiteral(TARVENHOLD_INSTALL_DIR "/Graphics");
    SetupFolders(base);
    // Set after SetupFolders and before the window is built: the window is checked straight after
    // its creation, so the folder has to be right by then.
    MyTarvenhold.strGraphics = shipped;
    MyConf.strLanguage = QStringLiteral("English");
    SelectLanguage();
    CreateMainWindow(libraries);
    for (const auto &[key, id] : kToolBar) {
        // This is the placeholder where the address selector stands, so no picture is asked of it.
        if (QLatin1String(key) == u"SelectDrive")
            continue;
        EXPECT_FALSE(gfrmMain->toolButton(QString::fromLatin1(key))->icon().isNull()) << key;
    }
    for (const Text &panel : kDrivePanels)
        EXPECT_TRUE(gfrmMain->sbDriveBar()->panel(QString::fromLatin1(panel.name))->hasPicture())
            << panel.name;
}

// Checks the keys as complete lists, so both the order and the absence of further panels are
// covered. Other tests find panels by these keys.
TEST_F(MainTest, bars_holdTheirKeyedPanelsInOrder)
{
    createWindow();
    EXPECT_EQ(gfrmMain->sbDriveBar()->keys(),
        QStringList({"Tag", "Address", "Type", "Firmware Version", "Nominal Voltage",
            "Nominal Current", "Com XX"}));
    EXPECT_EQ(gfrmMain->sbProjectName()->keys(), QStringList({"ProjectName"}));
    EXPECT_EQ(gfrmMain->sbStatusBar()->keys(),
        QStringList({"Status", "Caps", "Num", "Ins", "Scrl", "Date", "Time"}));
    // Without a project the drive panels are empty. "Com XX" is left out because it shows the
    // serial port, which is known without a drive.
    for (const char *key :
        {"Tag", "Address", "Type", "Firmware Version", "Nominal Voltage", "Nominal Current"})
        EXPECT_EQ(gfrmMain->sbDriveBar()->panelText(QLatin1String(key)), QString()) << key;
}

// Items that exist and can be looked up but must not show after a plain load. A lookup that
// succeeds therefore says nothing about whether the user can see the item.
TEST_F(MainTest, hiddenDesignItems_stayHidden)
{
    createWindow();
    for (const char *name : {"mnuSave", "mnuPrintPreview", "mnuChangeDriveAddress",
             "mnuDebugSettings", "mnuPopUp", "mnuProjectBar5", "mnuCreateRemoteInformationFile"})
        EXPECT_FALSE(gfrmMain->menuItem(QLatin1String(name))->isVisible()) << name;
    for (int index = 0; index < 4; ++index)
        EXPECT_FALSE(gfrmMain->mnuMRU(index)->isVisible());
    // Address item 0 is the one shown while no drive is there; items 1 to 30 stand for drive
    // addresses and stay hidden until a project brings such drives.
    EXPECT_TRUE(gfrmMain->mnuAddress(0)->isVisible());
    for (int index = 1; index <= 30; ++index)
        EXPECT_FALSE(gfrmMain->mnuAddress(index)->isVisible());
}

// Opens a project with two drives, resets the window, and checks that what the project brought
// into the window, the drive records and the settings is gone, while the project record in memory
// and the port remain.
TEST_F(MainTest, reset_emptiesSelectorAddressMenuDriveBarRecordsAndProjectSection)
{
    // Set before the load so that the port panel has a known text to keep through the reset.
    MyConf.intSerialPort = 12;
    createWindow();
    openProject(
        QStringLiteral("Plant"), {{3, QStringLiteral("KVX-09")}, {7, QStringLiteral("ZRT-04")}}, 7);
    // Gives the settings section an entry, so that finding it empty after the reset proves that it
    // was cleared.
    platform::SettingsStore().save(
        QStringLiteral("MyProject"), QStringLiteral("strName"), QStringLiteral("Plant"));
    // Makes sure the panel was filled first; otherwise the empty panels checked after the reset
    // would prove nothing.
    ASSERT_EQ(gfrmMain->sbDriveBar()->panelText(QStringLiteral("Type")), QStringLiteral("ZRT-04"));

    ResetMainWindow();

    EXPECT_FALSE(gfrmMain->cboDriveAddress()->isEnabled());
    EXPECT_EQ(gfrmMain->cboDriveAddress()->count(), 0);
    EXPECT_TRUE(gfrmMain->mnuAddress(0)->isVisible());
    // Both the visibility and the check mark are tested: a mark left on a hidden item would
    // reappear once the next project shows that address.
    for (int index = 1; index <= 30; ++index) {
        EXPECT_FALSE(gfrmMain->mnuAddress(index)->isVisible()) << index;
        EXPECT_FALSE(gfrmMain->mnuAddress(index)->isChecked()) << index;
    }
    for (const char *key :
        {"Tag", "Address", "Type", "Firmware Version", "Nominal Voltage", "Nominal Current"})
        EXPECT_EQ(gfrmMain->sbDriveBar()->panelText(QLatin1String(key)), QString()) << key;
    // The one drive bar panel that keeps its text, since the port belongs to the configuration and
    // not to the project.
    EXPECT_EQ(gfrmMain->sbDriveBar()->panelText(QStringLiteral("Com XX")), QStringLiteral("12"));
    EXPECT_EQ(gfrmMain->sbProjectName()->panelText(QStringLiteral("ProjectName")),
        QStringLiteral("Project [ - ]"));
    // The records are indexed by drive address, so the drive at address 7 is at index 7, not at
    // its place in the list passed to openProject.
    EXPECT_TRUE(guDrive[7].strType.isEmpty());
    EXPECT_TRUE(platform::SettingsStore().keys(QStringLiteral("MyProject")).isEmpty());
    // The record in memory is the command states' business.
    EXPECT_EQ(MyProject.strName, QStringLiteral("Plant"));

    // A reset of an empty selector is no error.
    ResetMainWindow();
    EXPECT_EQ(gfrmMain->cboDriveAddress()->count(), 0);
}

// A port below 10 is padded with a zero: 3 is shown as "03". The reset test covers a port that
// already has two digits.
TEST_F(MainTest, portPanel_showsThePortAsTwoDigits)
{
    MyConf.intSerialPort = 3;
    createWindow();
    EXPECT_EQ(gfrmMain->sbDriveBar()->panelText(QStringLiteral("Com XX")), QStringLiteral("03"));
}

// The status text and the hourglass belong together: ShowStatusWait starts both and ClearStatus
// must end both, or the pointer would go on signalling work after the text is gone.
TEST_F(MainTest, clearStatus_emptiesThePanelAndEndsTheHourglass)
{
    createWindow();
    ShowStatusWait();
    EXPECT_EQ(statusText(), QStringLiteral("Wait ..."));
    EXPECT_TRUE(isHourglassShown());
    ClearStatus();
    EXPECT_EQ(statusText(), QString());
    EXPECT_FALSE(isHourglassShown());
}

// Follows a choice in the address menu to what depends on it: the selected drive, the selector,
// the check marks, the stored address, the panels and the command state.
TEST_F(MainTest, choosingAnAddress_marksItsItemStoresItShowsTheDriveAndAppliesTheState)
{
    createWindow();
    openProject(
        QStringLiteral("Plant"), {{3, QStringLiteral("KVX-09")}, {7, QStringLiteral("ZRT-04")}}, 3);
    // Starts from the other address, so the mark found on 7 afterwards must come from the choice.
    ASSERT_TRUE(gfrmMain->mnuAddress(3)->isChecked());

    gfrmMain->mnuAddress(7)->trigger();

    EXPECT_EQ(MyProject.intSelectedDrive, 7);
    EXPECT_EQ(gfrmMain->cboDriveAddress()->currentText(), QStringLiteral("07"));
    // Goes over the 30 items so that the mark of address 3 must be gone too; the items behave as a
    // group with one choice.
    for (int index = 1; index <= 30; ++index)
        EXPECT_EQ(gfrmMain->mnuAddress(index)->isChecked(), index == 7) << index;
    EXPECT_EQ(loadSelectedAddress(QStringLiteral("Plant")), QStringLiteral("07"));
    EXPECT_EQ(gfrmMain->sbDriveBar()->panelText(QStringLiteral("Address")), QStringLiteral("07"));
    EXPECT_EQ(gfrmMain->sbDriveBar()->panelText(QStringLiteral("Type")), QStringLiteral("ZRT-04"));
    EXPECT_EQ(gfrmMain->sbDriveBar()->panelText(QStringLiteral("Tag")), QStringLiteral("Pump 07"));
    EXPECT_EQ(gfrmMain->sbProjectName()->panelText(QStringLiteral("ProjectName")),
        QStringLiteral("Project [ Plant ]"));
    // The command state follows from the type of the chosen drive, here "ZRT-04", and in this
    // state the basic application macro cannot be used.
    EXPECT_EQ(chosenCommandState(), CommandState::OtherDrive);
    EXPECT_FALSE(gfrmMain->menuItem(QStringLiteral("mnuBasicApplication"))->isEnabled());

    // The same entry again writes the value again.
    saveSelectedAddress(QStringLiteral("Plant"), QStringLiteral("03"));
    // The selector lists the two drives in order, so index 1 is "07", the current entry. The
    // signal activated is sent even when the choice does not change, so the stored "03" put there
    // just before is replaced by "07" again.
    gfrmMain->cboDriveAddress()->activated(1);
    EXPECT_EQ(loadSelectedAddress(QStringLiteral("Plant")), QStringLiteral("07"));
}

// A bar can be switched from the toolbar or from the menu. Both ways must keep three things in
// step: whether the bar is hidden, the mark on the menu item, and the "Yes" or "No" in MyConf.
TEST_F(MainTest, viewToggles_hideAndShowTheBarsWithTheirMarksAndOptions)
{
    createWindow();
    QAction *toolBarItem = gfrmMain->menuItem(QStringLiteral("mnuToolBar"));
    ASSERT_TRUE(toolBarItem->isChecked());

    gfrmMain->toolButton(QStringLiteral("ToolBar"))->trigger();
    // isHidden() tells whether the bar itself was hidden, whatever the state of its parent, so it
    // is a closer test than isVisible().
    EXPECT_TRUE(gfrmMain->tbToolBar()->isHidden());
    EXPECT_FALSE(toolBarItem->isChecked());
    EXPECT_EQ(MyConf.strToolBar, QStringLiteral("No"));

    // The toolbar is now hidden with its buttons, so the menu item is the way to bring it back.
    toolBarItem->trigger();
    EXPECT_FALSE(gfrmMain->tbToolBar()->isHidden());
    EXPECT_TRUE(toolBarItem->isChecked());
    EXPECT_EQ(MyConf.strToolBar, QStringLiteral("Yes"));

    gfrmMain->menuItem(QStringLiteral("mnuDriveBar"))->trigger();
    EXPECT_TRUE(gfrmMain->sbDriveBar()->isHidden());
    gfrmMain->menuItem(QStringLiteral("mnuStatusBar"))->trigger();
    EXPECT_TRUE(gfrmMain->sbStatusBar()->isHidden());
    EXPECT_EQ(MyConf.strStatusBar, QStringLiteral("No"));
}

// Takes the three bars through the three kinds of value: "No" hides, "Yes" shows, and an unknown
// word such as "Maybe" leaves the bar visible and marked, as designed.
TEST_F(MainTest, barOptionsAtLoad_yesShowsNoHidesAnythingElseKeepsTheDesign)
{
    MyConf.strToolBar = QStringLiteral("No");
    MyConf.strDriveBar = QStringLiteral("Maybe");
    MyConf.strStatusBar = QStringLiteral("Yes");
    createWindow();
    EXPECT_TRUE(gfrmMain->tbToolBar()->isHidden());
    EXPECT_FALSE(gfrmMain->menuItem(QStringLiteral("mnuToolBar"))->isChecked());
    EXPECT_FALSE(gfrmMain->sbDriveBar()->isHidden());
    EXPECT_TRUE(gfrmMain->menuItem(QStringLiteral("mnuDriveBar"))->isChecked());
    EXPECT_FALSE(gfrmMain->sbStatusBar()->isHidden());
}

// Goes round the whole cycle: change the window, quit with a Yes, look at the store, then load
// again from the store and expect the same size and bars.
TEST_F(MainTest, quitting_storesPlacementAndBarsAndTheNextLoadUsesThem)
{
    createWindow();
    // The window must be in its normal state before it is given a size, because quitting while
    // maximised does not store the placement.
    gfrmMain->showNormal();
    gfrmMain->setGeometry(40, 50, 700, 500);
    gfrmMain->menuItem(QStringLiteral("mnuDriveBar"))->trigger();
    boxes.answerNext(platform::MessageAnswer::Yes);

    gfrmMain->menuItem(QStringLiteral("mnuExit"))->trigger();
    // Deferred deletions wait for an event loop, and the test runs none here. Sending them by hand
    // destroys the window, so the pointer can be checked and a second window created below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ASSERT_EQ(gfrmMain, nullptr);
    EXPECT_EQ(boxes.texts(), QStringList({QStringLiteral("Quit Tarvenhold ?")}));
    const platform::SettingsStore store;
    EXPECT_EQ(
        store.get(QStringLiteral("MyConf"), QStringLiteral("strDriveBar")), QStringLiteral("No"));
    EXPECT_EQ(store.get(QStringLiteral("MyConf"), QStringLiteral("strMaximizedfrmMain")),
        QStringLiteral("No"));
    // The placement is stored in twips. At 15 twips a pixel, 700 pixels give 10500. The expected
    // value passes through float, so it is rounded to single precision before it is compared.
    EXPECT_DOUBLE_EQ(store.get(QStringLiteral("frmMain"), QStringLiteral("Width")).toDouble(),
        double(float(pixelsToTwips(700))));

    // Reads the options back as a new start would, before the window is built, since the load
    // takes the state of the bars from them.
    WinReg_GetMyConf();
    SelectLanguage();
    CreateMainWindow(libraries);
    EXPECT_TRUE(gfrmMain->sbDriveBar()->isHidden());
    EXPECT_FALSE(gfrmMain->menuItem(QStringLiteral("mnuDriveBar"))->isChecked());
    EXPECT_EQ(gfrmMain->size(), QSize(700, 500));
}

// A refused question must stop the closing: close() returns false, and the window is still there
// and visible.
TEST_F(MainTest, quitAnsweredNo_keepsTheProgramRunning)
{
    createWindow();
    boxes.answerNext(platform::MessageAnswer::No);
    EXPECT_FALSE(gfrmMain->close());
    EXPECT_NE(gfrmMain, nullptr);
    EXPECT_TRUE(gfrmMain->isVisible());
}

// No answer is queued, and the empty list of boxes shows that closing went ahead without a
// question.
TEST_F(MainTest, quittingWithConfirmationsOff_asksNothing)
{
    MyConf.strConfirmAction = QStringLiteral("No");
    createWindow();
    EXPECT_TRUE(gfrmMain->close());
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

// The maximised size must not replace the size the window had before, or leaving the maximised
// state in the next run would have nothing to go back to. The flag and the placement are therefore
// stored separately.
TEST_F(MainTest, quittingMaximised_storesYesAndLeavesTheStoredPlacement)
{
    createWindow();
    // Saved after the load, so that it is the closing alone that could change it. 6000 twips are
    // 400 pixels at 15 twips a pixel, far from a maximised width, so an overwrite would be
    // noticed.
    platform::SettingsStore().save(
        QStringLiteral("frmMain"), QStringLiteral("Width"), QStringLiteral("6000"));
    gfrmMain->showMaximized();
    boxes.answerNext(platform::MessageAnswer::Yes);
    ASSERT_TRUE(gfrmMain->close());
    const platform::SettingsStore store;
    EXPECT_EQ(store.get(QStringLiteral("MyConf"), QStringLiteral("strMaximizedfrmMain")),
        QStringLiteral("Yes"));
    EXPECT_EQ(
        store.get(QStringLiteral("frmMain"), QStringLiteral("Width")), QStringLiteral("6000"));
}

// The frame, title bar and borders included, covers the work area: the status bar stays on
// the screen.
TEST_F(MainTest, loadWithoutStoredPlacement_coversTheWorkAreaFrameIncluded)
{
    createWindow();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // frameGeometry() includes the title bar and borders, while width() in the next check is the
    // inside alone.
    EXPECT_EQ(gfrmMain->frameGeometry(), area);
    EXPECT_LT(gfrmMain->width(), area.width()) << "the borders take their part";
    const QPoint statusBar
        = gfrmMain->sbStatusBar()->mapToGlobal(QPoint(0, gfrmMain->sbStatusBar()->height()));
    // The point mapped is one pixel below the bar's last row, and QRect::bottom() is the last row
    // inside the area, hence the 1. For an area of 768 rows from 0, bottom() is 767 and the bar
    // may end at 768.
    EXPECT_LE(statusBar.y(), area.bottom() + 1);
}

// Wherever the last run left it, the next start shows the whole frame on the screen.
TEST_F(MainTest, storedPlacementOffTheScreenOrMaximised_comesBackWithinTheWorkArea)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case
    {
        const char *name;
        double width, height, left, top; // twips
        bool maximised;
    };
    // The cases are built from the actual work area, so they stay off the screen or too large for
    // it whatever its size. With 1024 pixels at 15 twips, the first has its left edge at 15360 +
    // 3000 = 18360 twips, or pixel 1224, beyond the right edge.
    const double areaWidth = pixelsToTwips(area.width());
    const double areaHeight = pixelsToTwips(area.height(), Qt::Vertical);
    const Case cases[] = {
        {"a screen removed since", 9000, 6000, areaWidth + 3000, 200, false},
        {"larger than the screen", areaWidth * 2, areaHeight * 2, -500, -500, false},
        {"closed maximised", 9000, 6000, 300, 150, true},
    };
    for (const Case &c : cases) {
        platform::SettingsStore store;
        store.save(QStringLiteral("frmMain"), QStringLiteral("Width"), QString::number(c.width));
        store.save(QStringLiteral("frmMain"), QStringLiteral("Height"), QString::number(c.height));
        store.save(QStringLiteral("frmMain"), QStringLiteral("Left"), QString::number(c.left));
        store.save(QStringLiteral("frmMain"), QStringLiteral("Top"), QString::number(c.top));
        MyConf.strMaximizedfrmMain = c.maximised ? QStringLiteral("Yes") : QStringLiteral("No");
        createWindow();
        // The stored placement is applied when the window leaves the maximised state, so that case
        // must leave it before its frame can be judged.
        if (c.maximised)
            gfrmMain->showNormal();
        EXPECT_TRUE(area.contains(gfrmMain->frameGeometry()))
            << c.name << " " << gfrmMain->frameGeometry().x() << ","
            << gfrmMain->frameGeometry().y() << " " << gfrmMain->frameGeometry().width() << "x"
            << gfrmMain->frameGeometry().height();
        delete gfrmMain;
        // Cleared by hand after the delete and followed by the release of the instance lock, so
        // that the next case can start a window as a new run would.
        gfrmMain = nullptr;
        ReleaseInstanceLock();
    }
}

// The signal is sent directly, without a mouse. With no project open, the "Type" panel must lead
// to no library call, while the port panel needs no drive and makes exactly one.
TEST_F(MainTest, driveBarDoubleClick_portPanelOpensTheSettingsDrivePanelsNeedADrive)
{
    createWindow();
    gfrmMain->sbDriveBar()->panelDoubleClicked(QStringLiteral("Type"));
    EXPECT_TRUE(libraries.calls.isEmpty());
    gfrmMain->sbDriveBar()->panelDoubleClicked(QStringLiteral("Com XX"));
    EXPECT_EQ(
        libraries.names(), QStringList({QStringLiteral("CommunicateClass.ShowfrmCommSettings()")}));
}

// The window starts maximised although a placement is stored; that placement must wait and take
// effect when the window is restored. At 15 twips a pixel it is 600 x 400 pixels at (20, 10).
TEST_F(MainTest, leavingTheMaximisedStateAtLoad_appliesTheStoredPlacement)
{
    platform::SettingsStore store;
    store.save(QStringLiteral("frmMain"), QStringLiteral("Width"), QStringLiteral("9000"));
    store.save(QStringLiteral("frmMain"), QStringLiteral("Height"), QStringLiteral("6000"));
    store.save(QStringLiteral("frmMain"), QStringLiteral("Left"), QStringLiteral("300"));
    store.save(QStringLiteral("frmMain"), QStringLiteral("Top"), QStringLiteral("150"));
    MyConf.strMaximizedfrmMain = QStringLiteral("Yes");
    createWindow();
    EXPECT_TRUE(gfrmMain->isMaximized());

    gfrmMain->showNormal();

    EXPECT_EQ(gfrmMain->size(), QSize(twipsToPixels(9000), twipsToPixels(6000, Qt::Vertical)));
    EXPECT_EQ(gfrmMain->pos(), QPoint(twipsToPixels(300), twipsToPixels(150, Qt::Vertical)));
}

// With nothing stored, the restored window takes the screen's width less 1000 twips and starts 500
// twips from the left and top, so 500 twips are left on either side. The measure is the full
// screen, not the work area.
TEST_F(MainTest, leavingTheMaximisedStateWithoutPlacement_takesTheScreenLessAMargin)
{
    MyConf.strMaximizedfrmMain = QStringLiteral("Yes");
    createWindow();
    gfrmMain->showNormal();
    const QSize screen = QGuiApplication::primaryScreen()->size();
    EXPECT_EQ(gfrmMain->width(), twipsToPixels(pixelsToTwips(screen.width()) - 1000));
    EXPECT_EQ(gfrmMain->pos(), QPoint(twipsToPixels(500), twipsToPixels(500, Qt::Vertical)));
}

// F1 shows the program's own help window at the window's context (1 after a command),
// with no browser involved; a help file that is missing is named in a message.
TEST_F(MainTest, f1_opensTheHelpWindowAtTheMainWindowsContext)
{
    createWindow();
    // The help file is put into the test's own folder, so that it can be removed further down
    // without touching the installation.
    QFile::copy(QStringLiteral(TARVENHOLD_INSTALL_DIR "/Help/Qundrae.html"),
        base + QStringLiteral("/Help/Qundrae.html"));
    gfrmMain->activateWindow();
    gfrmMain->setHelpContextId(1);
    QTest::keyClick(gfrmMain, Qt::Key_F1);

    QTextBrowser *help = platform::helpBrowser();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(platform::helpWindow()->isVisible());
    QUrl expected = QUrl::fromLocalFile(base + QStringLiteral("/Help/Qundrae.html"));
    // The context number becomes the anchor in the page: context 1 leads to "ctx1".
    expected.setFragment(QStringLiteral("ctx1"));
    EXPECT_EQ(help->source(), expected);
    // The address alone would also match if the page stayed at its top. A scroll position above 0
    // shows that the browser really went to the anchor.
    EXPECT_GT(help->verticalScrollBar()->value(), 0) << "the contents list stands above";
    EXPECT_EQ(platform::helpWindow()->windowTitle(), QStringLiteral("Tarvenhold Help"));
    // Hidden before the second key press, which goes to the main window again, now with the file
    // gone. The message must give the full path that was tried.
    platform::helpWindow()->hide();

    QFile::remove(base + QStringLiteral("/Help/Qundrae.html"));
    QTest::keyClick(gfrmMain, Qt::Key_F1);
    EXPECT_EQ(boxes.texts(),
        QStringList{QStringLiteral("The help file was not found: ") + base
            + QStringLiteral("/Help/Qundrae.html")});
}
