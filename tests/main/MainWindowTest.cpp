#include "MainFixture.h"
#include "common/WindowHelpers.h"
#include "main/MainWindowReset.h"
#include "main/MainWindowTexts.h"
#include "platform/SettingsStore.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QToolBar>

namespace {

struct Text
{
    const char *name;
    int id;
    const char *english;
};

// The menu captions with their text ids and English texts.
const Text kMenuCaptions[] = {
    {"mnuProject", 1000, "&Project"},
    {"mnuNew", 1001, "&New"},
    {"mnuOpen", 1003, "&Open"},
    {"mnuClose", 1005, "&Close"},
    {"mnuSave", 1009, "&Save"},
    {"mnuSaveAs", 1178, "Save &As..."},
    {"mnuRemove", 1007, "&Remove"},
    {"mnuPageSetup", 1083, "Print Set&up..."},
    {"mnuPrintPreview", 1015, "Print Preview"},
    {"mnuPrint", 1017, "&Print..."},
    {"mnuExit", 1019, "E&xit"},
    {"mnuView", 1021, "&View"},
    {"mnuToolBar", 1022, "&ToolBar"},
    {"mnuDriveBar", 1025, "&DriveBar"},
    {"mnuStatusBar", 1024, "&StatusBar"},
    {"mnuEdit", 1069, "&Offline"},
    {"mnuParameters", 1033, "&Parameters"},
    {"mnuApplication", 1028, "&Application Data"},
    {"mnuCustomer", 1030, "&Customer Data"},
    {"mnuEndUser", 1032, "&End User Data"},
    {"mnuDrive", 1034, "&Drive Data"},
    {"mnuMotor", 1036, "&Motor Data"},
    {"mnuCommunicate", 1040, "On&line"},
    {"mnuSelectDrive", 1063, "&Select Drive Address"},
    {"mnuReadFromDrive", 1041, "&Read Parameters (Drive -> PC)"},
    {"mnuWriteToDrive", 1043, "&Write Parameters (PC -> Drive)"},
    {"mnuCopyHMI", 1186, "Keypad Copy Function"},
    {"mnuMonitorParameters", 1047, "&Monitor Parameters"},
    {"mnuDigitalHMI", 1049, "Monitor Using &Keypad"},
    {"mnuMonitorParametersusingModem", 1191, "Monitor Parameters using Modem"},
    {"mnuChangeDriveAddress", 1053, "Change Drive Address"},
    {"mnuAcquireParameter", 1158, "Acquire &Parameter"},
    {"mnuViewChart", 1159, "&View Chart"},
    {"mnuIdentifyDrives", 1051, "&Identify Drives"},
    {"mnuIdentifyDriveUsingHMI", 1183, "Identify Drive using Keypad"},
    {"mnuCommSettings", 1002, "Communication &Settings"},
    {"mnuMacros", 1200, "Macros"},
    {"mnuBasicApplication", 1194, "Basic Application"},
    {"mnuAlwaysLocalCommand", 1195, "Always Local Command"},
    {"mnuAlwaysRemoteCommand", 1196, "Always Remote Command"},
    {"mnuMultispeed", 1197, "Multispeed with Commands via Digital Inputs"},
    {"mnuLocalRemoteCommand", 1198, "Local/Remote Command with selection via HMI"},
    {"mnuLocalCommand", 1199, "Local Command with Reference via HMI and 3-wire Run/Stop Command"},
    {"mnuTools", 1064, "&Tools"},
    {"mnuDrivesNetwork", 1038, "&Drives Network"},
    {"mnuParameterConversion", 1294, "Update parameters to other firmware version"},
    {"mnuUpdateCommunicationDrivers", 1176, "Update Communication Drivers via Internet"},
    {"mnuCreateRemoteInformationFile", 1180, "Create Remote Information File"},
    {"mnuLanguage", 1066, "&Language"},
    {"mnuDebugSettings", 1160, "Debug"},
    {"mnuOptions", 1065, "&Options"},
    {"mnuHelp", 1067, "&Help"},
    {"mnuTopics", 1068, "&Topics"},
    {"mnuTechnicalSupport", 1070, "Technical &Support"},
    {"mnuWarning", 1072, "&Warning"},
    {"mnuLicense", 1174, "License"},
    {"mnuAbout", 1074, "&About Tarvenhold"},
    {"mnuPopUp", 1065, "&Options"},
    {"mnuGeneralOptions", 1014, "General Configurations"},
    {"mnuBackColor", 1016, "Background color of the main window"},
    {"mnuSetAsDefault", 1004, "Set as default"},
    {"mnuLanguage1", 1066, "&Language"},
    {"mnuCommSettings1", 1002, "Communication &Settings"},
    {"mnuDrive1", 1034, "&Drive Data"},
};

// The 46 toolbar keys in order with their tooltip ids.
const std::pair<const char *, int> kToolBar[] = {{"New", 1001}, {"Open", 1003}, {"Close", 1005},
    {"SaveAs", 1178}, {"Remove", 1007}, {"PageSetup", 1083}, {"Print", 1017}, {"Exit", 1019},
    {"ToolBar", 1022}, {"DriveBar", 1025}, {"StatusBar", 1024}, {"Parameters", 1033},
    {"Application", 1028}, {"Customer", 1030}, {"EndUser", 1032}, {"Drive", 1034}, {"Motor", 1036},
    {"SelectDrive", 1063}, {"ReadFromDrive", 1041}, {"WriteToDrive", 1043}, {"CopyHMI", 1186},
    {"MonitorParameters", 1047}, {"DigitalHMI", 1049}, {"MonitorParametersusingModem", 1191},
    {"AcquireParameter", 1158}, {"ViewChart", 1159}, {"IdentifyDrives", 1051},
    {"IdentifyDriveUsingHMI", 1183}, {"CommSettings", 1002}, {"BasicApplication", 1194},
    {"AlwaysLocalCommand", 1195}, {"AlwaysRemoteCommand", 1196}, {"Multispeed", 1197},
    {"LocalRemoteCommand", 1198}, {"LocalCommand", 1199}, {"DrivesNetwork", 1038},
    {"ParameterConversion", 1295}, {"UpdateCommunicationDrivers", 1176},
    {"CreateRemoteInformationFile", 1180}, {"Language", 1066}, {"Options", 1065}, {"Topics", 1068},
    {"TechnicalSupport", 1070}, {"Warning", 1072}, {"License", 1174}, {"About", 1074}};

const Text kDrivePanels[] = {{"Tag", 1095, "Tag"}, {"Address", 1132, "Address"},
    {"Type", 1098, "Type"}, {"Firmware Version", 1099, "Firmware version"},
    {"Nominal Voltage", 1100, "Nominal voltage"}, {"Nominal Current", 1097, "Nominal current"},
    {"Com XX", 1076, "Serial port"}};

const Text kStatusPanels[] = {{"Status", 1093, "Status"}, {"Caps", 1154, "Caps Lock"},
    {"Num", 1155, "Num Lock"}, {"Ins", 1156, "Insert"}, {"Scrl", 1157, "Scroll Lock"},
    {"Date", 1081, "Date"}, {"Time", 1082, "Time"}};

// The texts a language gives an id: the English ones spelled out, the others from the
// table at id + offset, which must differ from English for most ids.
QString expectedText(int id, const char *english, int offset)
{
    return offset == 1000 ? QString::fromUtf8(english) : *resourceText(id + offset);
}

void expectTexts(int offset)
{
    for (const Text &caption : kMenuCaptions) {
        if (caption.id == 1200 || caption.id == 1160)
            continue; // kept from the load
        EXPECT_EQ(gfrmMain->menuItem(QString::fromLatin1(caption.name))->text(),
            expectedText(caption.id, caption.english, offset))
            << caption.name;
    }
    for (int address = 1; address <= 30; ++address)
        EXPECT_EQ(gfrmMain->mnuAddress(address)->text(), FormatXX(address));
    for (const auto &[key, id] : kToolBar) {
        QAction *button = gfrmMain->toolButton(QString::fromLatin1(key));
        ASSERT_NE(button, nullptr) << key;
        EXPECT_EQ(button->toolTip(), *resourceText(id + offset)) << key;
    }
    EXPECT_EQ(gfrmMain->cboDriveAddress()->toolTip(), *resourceText(1179 + offset));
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

TEST_F(MainTest, windowLoadedInEachLanguage_showsThatLanguagesCaptionsAndTooltips)
{
    const std::pair<const char *, int> languages[]
        = {{"English", 1000}, {"Portuguese", 0}, {"Spanish", 2000}};
    for (const auto &[language, offset] : languages) {
        SCOPED_TRACE(language);
        createWindow(QString::fromLatin1(language));
        expectTexts(offset);
        EXPECT_EQ(gfrmMain->windowTitle(), QStringLiteral("Tarvenhold v5.60"));
        EXPECT_EQ(
            gfrmMain->menuItem(QStringLiteral("mnuMacros"))->text(), *resourceText(1200 + offset));
        EXPECT_EQ(gfrmMain->sbProjectName()->panelText(QStringLiteral("ProjectName")),
            *resourceText(1073 + offset) + QStringLiteral(" [ - ]"));
        delete gfrmMain;
    }
    // Portuguese and Spanish are real translations, not copies of the English texts.
    EXPECT_NE(*resourceText(1019), *resourceText(2019));
    EXPECT_NE(*resourceText(3021), *resourceText(2021));
}

TEST_F(MainTest, languageChangedAfterLoad_textsFollowButDesignCaptionsStay)
{
    createWindow(QStringLiteral("English"));
    MyConf.strLanguage = QStringLiteral("Spanish");
    SelectLanguage();
    SetMainWindowTexts();
    expectTexts(2000);
    EXPECT_EQ(gfrmMain->menuItem(QStringLiteral("mnuMacros"))->text(), QStringLiteral("Macros"));
    EXPECT_EQ(
        gfrmMain->menuItem(QStringLiteral("mnuDebugSettings"))->text(), QStringLiteral("Debug"));
}

TEST_F(MainTest, toolbar_holdsTheKeyedButtonsSeparatorsAndAddressSelectorInOrder)
{
    createWindow();
    QStringList expectedKeys;
    for (const auto &[key, id] : kToolBar)
        expectedKeys << QString::fromLatin1(key);
    EXPECT_EQ(gfrmMain->toolButtonKeys(), expectedKeys);

    // What stands on the toolbar, separators as "|".
    QStringList layout;
    for (const QAction *button : gfrmMain->tbToolBar()->actions())
        layout << (button->isSeparator() ? QStringLiteral("|")
                                         : button->property("key").toString());
    EXPECT_EQ(layout.count(QStringLiteral("|")), 6);
    const qsizetype placeholder = layout.indexOf(QStringLiteral("SelectDrive"));
    EXPECT_EQ(layout.value(placeholder - 1), QStringLiteral("|"));
    EXPECT_EQ(layout.value(placeholder - 2), QStringLiteral("Motor"));
    EXPECT_EQ(layout.value(placeholder + 1), QStringLiteral("ReadFromDrive"));
    for (const char *after : {"Exit", "StatusBar", "CommSettings", "LocalCommand", "Options"})
        EXPECT_EQ(layout.value(layout.indexOf(QLatin1String(after)) + 1), QStringLiteral("|"))
            << after;
    EXPECT_EQ(layout.last(), QStringLiteral("About"));

    EXPECT_EQ(gfrmMain->cboDriveAddress()->width(), twipsToPixels(576));
    EXPECT_FALSE(gfrmMain->toolButton(QStringLiteral("CreateRemoteInformationFile"))->isVisible());
    EXPECT_EQ(gfrmMain->toolButton(QStringLiteral("ParameterConversion"))->toolTip(),
        QStringLiteral(
            "Update parameters of the drives on this project to other firmware versions."));
    EXPECT_EQ(gfrmMain->menuItem(QStringLiteral("mnuParameterConversion"))->text(),
        QStringLiteral("Update parameters to other firmware version"));
}

TEST_F(MainTest, toolbarPictures_areLoadedFromTheGroupFoldersOfTheInstallation)
{
    QDir().rmdir(base + QStringLiteral("/Graphics"));
    const QString shipped = QStringLiteral(TARVENHOLD_INSTALL_DIR "/Graphics");
    SetupFolders(base);
    MyTarvenhold.strGraphics = shipped;
    MyConf.strLanguage = QStringLiteral("English");
    SelectLanguage();
    CreateMainWindow(libraries);
    for (const auto &[key, id] : kToolBar) {
        if (QLatin1String(key) == u"SelectDrive")
            continue;
        EXPECT_FALSE(gfrmMain->toolButton(QString::fromLatin1(key))->icon().isNull()) << key;
    }
    for (const Text &panel : kDrivePanels)
        EXPECT_TRUE(gfrmMain->sbDriveBar()->panel(QString::fromLatin1(panel.name))->hasPicture())
            << panel.name;
}

TEST_F(MainTest, bars_holdTheirKeyedPanelsInOrder)
{
    createWindow();
    EXPECT_EQ(gfrmMain->sbDriveBar()->keys(),
        QStringList({"Tag", "Address", "Type", "Firmware Version", "Nominal Voltage",
            "Nominal Current", "Com XX"}));
    EXPECT_EQ(gfrmMain->sbProjectName()->keys(), QStringList({"ProjectName"}));
    EXPECT_EQ(gfrmMain->sbStatusBar()->keys(),
        QStringList({"Status", "Caps", "Num", "Ins", "Scrl", "Date", "Time"}));
    for (const char *key :
        {"Tag", "Address", "Type", "Firmware Version", "Nominal Voltage", "Nominal Current"})
        EXPECT_EQ(gfrmMain->sbDriveBar()->panelText(QLatin1String(key)), QString()) << key;
}

TEST_F(MainTest, hiddenDesignItems_stayHidden)
{
    createWindow();
    for (const char *name : {"mnuSave", "mnuPrintPreview", "mnuChangeDriveAddress",
             "mnuDebugSettings", "mnuPopUp", "mnuProjectBar5", "mnuCreateRemoteInformationFile"})
        EXPECT_FALSE(gfrmMain->menuItem(QLatin1String(name))->isVisible()) << name;
    for (int index = 0; index < 4; ++index)
        EXPECT_FALSE(gfrmMain->mnuMRU(index)->isVisible());
    EXPECT_TRUE(gfrmMain->mnuAddress(0)->isVisible());
    for (int index = 1; index <= 30; ++index)
        EXPECT_FALSE(gfrmMain->mnuAddress(index)->isVisible());
}

TEST_F(MainTest, reset_emptiesSelectorAddressMenuDriveBarRecordsAndProjectSection)
{
    MyConf.intSerialPort = 12;
    createWindow();
    openProject(
        QStringLiteral("Plant"), {{3, QStringLiteral("KVX-09")}, {7, QStringLiteral("ZRT-04")}}, 7);
    platform::SettingsStore().save(
        QStringLiteral("MyProject"), QStringLiteral("strName"), QStringLiteral("Plant"));
    ASSERT_EQ(gfrmMain->sbDriveBar()->panelText(QStringLiteral("Type")), QStringLiteral("ZRT-04"));

    ResetMainWindow();

    EXPECT_FALSE(gfrmMain->cboDriveAddress()->isEnabled());
    EXPECT_EQ(gfrmMain->cboDriveAddress()->count(), 0);
    EXPECT_TRUE(gfrmMain->mnuAddress(0)->isVisible());
    for (int index = 1; index <= 30; ++index) {
        EXPECT_FALSE(gfrmMain->mnuAddress(index)->isVisible()) << index;
        EXPECT_FALSE(gfrmMain->mnuAddress(index)->isChecked()) << index;
    }
    for (const char *key :
        {"Tag", "Address", "Type", "Firmware Version", "Nominal Voltage", "Nominal Current"})
        EXPECT_EQ(gfrmMain->sbDriveBar()->panelText(QLatin1String(key)), QString()) << key;
    EXPECT_EQ(gfrmMain->sbDriveBar()->panelText(QStringLiteral("Com XX")), QStringLiteral("12"));
    EXPECT_EQ(gfrmMain->sbProjectName()->panelText(QStringLiteral("ProjectName")),
        QStringLiteral("Project [ - ]"));
    EXPECT_TRUE(guDrive[7].strType.isEmpty());
    EXPECT_TRUE(platform::SettingsStore().keys(QStringLiteral("MyProject")).isEmpty());
    // The record in memory is the command states' business.
    EXPECT_EQ(MyProject.strName, QStringLiteral("Plant"));

    // A reset of an empty selector is no error.
    ResetMainWindow();
    EXPECT_EQ(gfrmMain->cboDriveAddress()->count(), 0);
}

TEST_F(MainTest, portPanel_showsThePortAsTwoDigits)
{
    MyConf.intSerialPort = 3;
    createWindow();
    EXPECT_EQ(gfrmMain->sbDriveBar()->panelText(QStringLiteral("Com XX")), QStringLiteral("03"));
}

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

TEST_F(MainTest, choosingAnAddress_marksItsItemStoresItShowsTheDriveAndAppliesTheState)
{
    createWindow();
    openProject(
        QStringLiteral("Plant"), {{3, QStringLiteral("KVX-09")}, {7, QStringLiteral("ZRT-04")}}, 3);
    ASSERT_TRUE(gfrmMain->mnuAddress(3)->isChecked());

    gfrmMain->mnuAddress(7)->trigger();

    EXPECT_EQ(MyProject.intSelectedDrive, 7);
    EXPECT_EQ(gfrmMain->cboDriveAddress()->currentText(), QStringLiteral("07"));
    for (int index = 1; index <= 30; ++index)
        EXPECT_EQ(gfrmMain->mnuAddress(index)->isChecked(), index == 7) << index;
    EXPECT_EQ(loadSelectedAddress(QStringLiteral("Plant")), QStringLiteral("07"));
    EXPECT_EQ(gfrmMain->sbDriveBar()->panelText(QStringLiteral("Address")), QStringLiteral("07"));
    EXPECT_EQ(gfrmMain->sbDriveBar()->panelText(QStringLiteral("Type")), QStringLiteral("ZRT-04"));
    EXPECT_EQ(gfrmMain->sbDriveBar()->panelText(QStringLiteral("Tag")), QStringLiteral("Pump 07"));
    EXPECT_EQ(gfrmMain->sbProjectName()->panelText(QStringLiteral("ProjectName")),
        QStringLiteral("Project [ Plant ]"));
    EXPECT_EQ(chosenCommandState(), CommandState::OtherDrive);
    EXPECT_FALSE(gfrmMain->menuItem(QStringLiteral("mnuBasicApplication"))->isEnabled());

    // The same entry again writes the value again.
    saveSelectedAddress(QStringLiteral("Plant"), QStringLiteral("03"));
    gfrmMain->cboDriveAddress()->activated(1);
    EXPECT_EQ(loadSelectedAddress(QStringLiteral("Plant")), QStringLiteral("07"));
}

TEST_F(MainTest, viewToggles_hideAndShowTheBarsWithTheirMarksAndOptions)
{
    createWindow();
    QAction *toolBarItem = gfrmMain->menuItem(QStringLiteral("mnuToolBar"));
    ASSERT_TRUE(toolBarItem->isChecked());

    gfrmMain->toolButton(QStringLiteral("ToolBar"))->trigger();
    EXPECT_TRUE(gfrmMain->tbToolBar()->isHidden());
    EXPECT_FALSE(toolBarItem->isChecked());
    EXPECT_EQ(MyConf.strToolBar, QStringLiteral("No"));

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

TEST_F(MainTest, quitting_storesPlacementAndBarsAndTheNextLoadUsesThem)
{
    createWindow();
    gfrmMain->showNormal();
    gfrmMain->setGeometry(40, 50, 700, 500);
    gfrmMain->menuItem(QStringLiteral("mnuDriveBar"))->trigger();
    boxes.answerNext(platform::MessageAnswer::Yes);

    gfrmMain->menuItem(QStringLiteral("mnuExit"))->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ASSERT_EQ(gfrmMain, nullptr);
    EXPECT_EQ(boxes.texts(), QStringList({QStringLiteral("Quit Tarvenhold ?")}));
    const platform::SettingsStore store;
    EXPECT_EQ(
        store.get(QStringLiteral("MyConf"), QStringLiteral("strDriveBar")), QStringLiteral("No"));
    EXPECT_EQ(store.get(QStringLiteral("MyConf"), QStringLiteral("strMaximizedfrmMain")),
        QStringLiteral("No"));
    EXPECT_DOUBLE_EQ(store.get(QStringLiteral("frmMain"), QStringLiteral("Width")).toDouble(),
        double(float(pixelsToTwips(700))));

    WinReg_GetMyConf();
    SelectLanguage();
    CreateMainWindow(libraries);
    EXPECT_TRUE(gfrmMain->sbDriveBar()->isHidden());
    EXPECT_FALSE(gfrmMain->menuItem(QStringLiteral("mnuDriveBar"))->isChecked());
    EXPECT_EQ(gfrmMain->size(), QSize(700, 500));
}

TEST_F(MainTest, quitAnsweredNo_keepsTheProgramRunning)
{
    createWindow();
    boxes.answerNext(platform::MessageAnswer::No);
    EXPECT_FALSE(gfrmMain->close());
    EXPECT_NE(gfrmMain, nullptr);
    EXPECT_TRUE(gfrmMain->isVisible());
}

TEST_F(MainTest, quittingWithConfirmationsOff_asksNothing)
{
    MyConf.strConfirmAction = QStringLiteral("No");
    createWindow();
    EXPECT_TRUE(gfrmMain->close());
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(MainTest, quittingMaximised_storesYesAndLeavesTheStoredPlacement)
{
    createWindow();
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

TEST_F(MainTest, loadWithoutStoredPlacement_coversTheWorkAreaAtTheOrigin)
{
    createWindow();
    const QSizeF area = frmMain::workAreaTwips();
    EXPECT_EQ(gfrmMain->width(), twipsToPixels(area.width()));
    EXPECT_EQ(gfrmMain->pos(), QPoint(0, 0));
}

TEST_F(MainTest, driveBarDoubleClick_portPanelOpensTheSettingsDrivePanelsNeedADrive)
{
    createWindow();
    gfrmMain->sbDriveBar()->panelDoubleClicked(QStringLiteral("Type"));
    EXPECT_TRUE(libraries.calls.isEmpty());
    gfrmMain->sbDriveBar()->panelDoubleClicked(QStringLiteral("Com XX"));
    EXPECT_EQ(
        libraries.names(), QStringList({QStringLiteral("CommunicateClass.ShowfrmCommSettings()")}));
}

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

TEST_F(MainTest, leavingTheMaximisedStateWithoutPlacement_takesTheScreenLessAMargin)
{
    MyConf.strMaximizedfrmMain = QStringLiteral("Yes");
    createWindow();
    gfrmMain->showNormal();
    const QSize screen = QGuiApplication::primaryScreen()->size();
    EXPECT_EQ(gfrmMain->width(), twipsToPixels(pixelsToTwips(screen.width()) - 1000));
    EXPECT_EQ(gfrmMain->pos(), QPoint(twipsToPixels(500), twipsToPixels(500, Qt::Vertical)));
}
