/*
 * Checks how the global records MyConf, MyProject and MyTarvenhold travel to and from the settings
 * store. The tests fill a record, write it with a WinReg_Save function, reset the record, read it
 * back with the matching WinReg_Get function and compare. Stored texts and key counts are checked
 * through a separate platform::SettingsStore object, so a mistake that saving and loading share
 * still shows. The tests rely on starting with an empty store and default records. The last test
 * covers the selected address, which is kept per project name outside these records.
 */
#include "CommonFixture.h"
#include "platform/SettingsStore.h"

#include <vector>

namespace {

using StringField = QString tConf::*;
using IntField = int tConf::*;

// The options stored as texts, and the Integer and Long ones.
const std::vector<std::pair<const char *, StringField>> kTextOptions{
    {"strShowWarningAtStartup", &tConf::strShowWarningAtStartup},
    {"strSerialPortTestAtStartup", &tConf::strSerialPortTestAtStartup},
    {"strLanguage", &tConf::strLanguage},
    {"strShrinkEffect", &tConf::strShrinkEffect},
    {"strSound", &tConf::strSound},
    {"strToolBar", &tConf::strToolBar},
    {"strDriveBar", &tConf::strDriveBar},
    {"strStatusBar", &tConf::strStatusBar},
    {"strMaximizedfrmMain", &tConf::strMaximizedfrmMain},
    {"strMaximizedfrmParameters", &tConf::strMaximizedfrmParameters},
    {"strConfirmAction", &tConf::strConfirmAction},
    {"strFirstTime", &tConf::strFirstTime},
    {"strPrintApplicationData", &tConf::strPrintApplicationData},
    {"strPrintCustomerData", &tConf::strPrintCustomerData},
    {"strPrintEndUserData", &tConf::strPrintEndUserData},
    {"strPrintDriveData", &tConf::strPrintDriveData},
    {"strPrintDriveImage", &tConf::strPrintDriveImage},
    {"strPrintMotorData", &tConf::strPrintMotorData},
    {"strPrintMotorImage", &tConf::strPrintMotorImage},
    {"strPrintParameters", &tConf::strPrintParameters},
    {"strSoundClosingWindow", &tConf::strSoundClosingWindow},
    {"strGrid", &tConf::strGrid},
    {"strCommunicateWithTest", &tConf::strCommunicateWithTest},
    {"strMarker", &tConf::strMarker},
    {"strLine", &tConf::strLine},
};
// Together with the 25 text options above and the two Long fields handled by name, these 5 give
// the 32 values that a group save is expected to write. A new option belongs in one of these
// lists, or the round trip below does not cover it, and the count of 32 changes with it.
const std::vector<std::pair<const char *, IntField>> kIntegerOptions{
    {"intShrinkEffect", &tConf::intShrinkEffect},
    {"intTrials", &tConf::intTrials},
    {"intSerialPort", &tConf::intSerialPort},
    {"intChartType", &tConf::intChartType},
    {"intTelegramTimeout", &tConf::intTelegramTimeout},
};

class Settings : public CommonTest
{
};

TEST_F(Settings, anEmptyStoreLoadsTheDefaultsOfAFirstRun)
{
    // The records start blank or with leftover texts, so the expected values below must come from
    // the load itself. A load that skipped missing values would leave "left over" in place.
    MyConf = tConf{};
    MyProject.strMainFile = "left over";
    MyTarvenhold.strBin = "left over";
    WinReg_GetMyConf();
    WinReg_GetMyProject();
    WinReg_GetMyTarvenhold();

    EXPECT_EQ(MyConf.strLanguage, "English");
    EXPECT_EQ(MyConf.intSerialPort, 1);
    EXPECT_EQ(MyConf.intTrials, 5);
    EXPECT_EQ(MyConf.intTelegramTimeout, 300);
    EXPECT_EQ(MyConf.lngModemDelay, 5000);
    EXPECT_EQ(MyConf.intChartType, 3);
    EXPECT_EQ(MyConf.strShrinkEffect, "No");
    EXPECT_EQ(MyConf.intShrinkEffect, 40);
    // The colour has its top bit set, so it is negative as a signed 32-bit number: 0x8000000C is
    // -2147483636. The cast keeps both sides of the comparison signed.
    EXPECT_EQ(MyConf.lngMainBackColor, qint32(0x8000000C));
    for (const QString &print : {MyConf.strPrintApplicationData, MyConf.strPrintCustomerData,
             MyConf.strPrintEndUserData, MyConf.strPrintDriveData, MyConf.strPrintDriveImage,
             MyConf.strPrintMotorData, MyConf.strPrintMotorImage, MyConf.strPrintParameters})
        EXPECT_EQ(print, "Yes");
    EXPECT_EQ(MyConf.strSound, "Yes");
    EXPECT_EQ(MyConf.strSoundClosingWindow, "No");
    EXPECT_EQ(MyConf.strConfirmAction, "Yes");
    EXPECT_EQ(MyConf.strShowWarningAtStartup, "Yes");
    EXPECT_EQ(MyConf.strSerialPortTestAtStartup, "Yes");
    EXPECT_EQ(MyConf.strCommunicateWithTest, "Yes");
    EXPECT_EQ(MyConf.strFirstTime, "Yes");
    EXPECT_EQ(MyConf.strToolBar, "Yes");
    EXPECT_EQ(MyConf.strDriveBar, "Yes");
    EXPECT_EQ(MyConf.strStatusBar, "Yes");
    EXPECT_EQ(MyConf.strMaximizedfrmMain, "No");
    EXPECT_EQ(MyConf.strMaximizedfrmParameters, "No");
    EXPECT_EQ(MyConf.strGrid, "No");
    EXPECT_EQ(MyConf.strMarker, "No");
    EXPECT_EQ(MyConf.strLine, "Yes");
    // Unlike the two other maximized flags, which default to "No", this one stays empty.
    EXPECT_EQ(MyConf.strMaximizedfrmErr, "");

    EXPECT_EQ(MyProject.strMainFile, "");
    EXPECT_EQ(MyProject.intSelectedDrive, 0);
    // Addresses run from 1 to 30 and index the array directly. An address without a stored file
    // reads as the text "0", not as an empty text.
    for (int address = 1; address <= 30; ++address)
        EXPECT_EQ(MyProject.strDriveFile[address], "0") << address;

    for (const QString &folder : {MyTarvenhold.strBin, MyTarvenhold.strDrivers,
             MyTarvenhold.strGraphics, MyTarvenhold.strHelps, MyTarvenhold.strProjects,
             MyTarvenhold.strMedia, MyTarvenhold.strFtp, MyTarvenhold.strDriversBackup})
        EXPECT_EQ(folder, "");
}

// Sets one field and expects 40, 300 and English for others, so it depends on the fixture handing
// over MyConf with its defaults already in place.
TEST_F(Settings, optionsAreStoredAsTextsAndNumbersWithoutBlanks)
{
    MyConf.strMaximizedfrmErr = "Yes";
    WinReg_SaveMyconf();

    platform::SettingsStore store;
    EXPECT_EQ(store.get("MyConf", "intShrinkEffect"), "40");
    // Numbers are stored as signed decimal text with no padding, so the colour 0x8000000C appears
    // with its minus sign.
    EXPECT_EQ(store.get("MyConf", "lngMainBackColor"), "-2147483636");
    EXPECT_EQ(store.get("MyConf", "intTelegramTimeout"), "300");
    EXPECT_EQ(store.get("MyConf", "strLanguage"), "English");
    EXPECT_FALSE(store.contains("MyConf", "strMaximizedfrmErr"))
        << "the group save leaves the error-list window's own value alone";
    // 25 texts, 5 Integers and 2 Longs make 32. An extra key would mean that the group save had
    // written a value it should leave alone.
    EXPECT_EQ(store.keys("MyConf").size(), 32);
}

TEST_F(Settings, everyOptionSurvivesASaveAndALoad)
{
    // One counter runs through both loops so that no two options share a value: the texts get
    // "value 1" to "value 25", the Integers -126 to -130. Two fields saved under each other's
    // names would then fail, which equal values would hide.
    int n = 0;
    for (const auto &[name, field] : kTextOptions)
        MyConf.*field = QStringLiteral("value %1").arg(++n);
    for (const auto &[name, field] : kIntegerOptions)
        MyConf.*field = -100 - ++n;
    // Both Long values are beyond the 16-bit limit of 32767, so they would not survive being
    // handled as Integers.
    MyConf.lngMainBackColor = 0x00FF8040;
    MyConf.lngModemDelay = 123456;
    const tConf saved = MyConf;
    WinReg_SaveMyconf();

    // Blanking the record after the copy was taken makes the store the one source from which the
    // values can return.
    MyConf = tConf{};
    WinReg_GetMyConf();
    for (const auto &[name, field] : kTextOptions)
        EXPECT_EQ(MyConf.*field, saved.*field) << name;
    for (const auto &[name, field] : kIntegerOptions)
        EXPECT_EQ(MyConf.*field, saved.*field) << name;
    EXPECT_EQ(MyConf.lngMainBackColor, 0x00FF8040);
    EXPECT_EQ(MyConf.lngModemDelay, 123456);
}

TEST_F(Settings, aNumberEditedByHandThatDoesNotReadBackLoadsItsDefault)
{
    platform::SettingsStore store;
    store.save("MyConf", "intTrials", "five");
    store.save("MyConf", "intSerialPort", "70000"); // beyond a 16-bit Integer
    store.save("MyConf", "intTelegramTimeout", " 250 ");
    store.save("MyConf", "lngModemDelay", "");
    // The edits are synced before the load, which has to see them.
    store.sync();

    WinReg_GetMyConf();
    // "five" is no number and gives the default 5. 70000 is over 32767 and gives the default 1,
    // not the 4464 that cutting it to 16 bits would leave. The blanks around 250 are accepted,
    // while an empty text counts as unreadable and gives 5000.
    EXPECT_EQ(MyConf.intTrials, 5);
    EXPECT_EQ(MyConf.intSerialPort, 1);
    EXPECT_EQ(MyConf.intTelegramTimeout, 250);
    EXPECT_EQ(MyConf.lngModemDelay, 5000);
}

TEST_F(Settings, deletingTheOptionsGivesTheDefaultsAndDropsEveryValueOfTheSection)
{
    MyConf.strLanguage = "Spanish";
    WinReg_SaveMyconf();
    {
        // Adds one value that the group save leaves out and one under a name that is not in the
        // option lists. A delete that went through the known options would leave both behind. The
        // block ends this store object before the delete runs.
        platform::SettingsStore store;
        store.save("MyConf", "strMaximizedfrmErr", "Yes");
        store.save("MyConf", "Language", "Spanish");
    }

    WinReg_DeleteMyConf();
    WinReg_GetMyConf();
    EXPECT_EQ(MyConf.strLanguage, "English");
    // Checked after the load, so it also shows that loading defaults does not write them back.
    EXPECT_TRUE(platform::SettingsStore().keys("MyConf").isEmpty());

    WinReg_DeleteMyConf(); // a missing section is no error
    WinReg_DeleteMyProject();
    WinReg_DeleteMyTarvenhold();
}

TEST_F(Settings, aProjectWithThreeDrivesStillStoresAllThirtyDriveFiles)
{
    makeBaseFolder("settings-project");
    openProject("Line 4");
    MyProject.strVersion = "5.60";
    MyProject.intSelectedDrive = 7;
    // Addresses 1, 7 and 30 keep what they have, so the first, a middle and the last address are
    // covered. The others are set to "0".
    for (int address = 1; address <= 30; ++address) {
        if (address != 1 && address != 7 && address != 30)
            MyProject.strDriveFile[address] = "0";
    }
    const tProject saved = MyProject;
    WinReg_SaveMyProject();
    // 30 drive files, with or without a drive behind them, plus 5 other values make 35. The
    // address in the key has two digits, so address 7 is stored as strDriveFile07.
    EXPECT_EQ(platform::SettingsStore().keys("MyProject").size(), 35);
    EXPECT_EQ(platform::SettingsStore().get("MyProject", "strDriveFile07"), saved.strDriveFile[7]);

    MyProject = tProject{};
    WinReg_GetMyProject();
    EXPECT_EQ(MyProject.strName, "Line 4");
    EXPECT_EQ(MyProject.strVersion, "5.60");
    EXPECT_EQ(MyProject.strFolder, saved.strFolder);
    EXPECT_EQ(MyProject.strMainFile, saved.strMainFile);
    EXPECT_EQ(MyProject.intSelectedDrive, 7);
    EXPECT_EQ(MyProject.strDriveFile, saved.strDriveFile);

    WinReg_DeleteMyProject();
    // With the section gone, the load has to overwrite the main file still held in memory.
    WinReg_GetMyProject();
    EXPECT_EQ(MyProject.strMainFile, "");
}

TEST_F(Settings, theFoldersSurviveASaveAndALoadAndADelete)
{
    makeBaseFolder("settings-folders");
    // The copy is taken before the record is blanked and serves as the expected result.
    const tFolders saved = MyTarvenhold;
    WinReg_SaveMyTarvenhold();
    MyTarvenhold = tFolders{};
    WinReg_GetMyTarvenhold();
    EXPECT_EQ(MyTarvenhold.strBin, saved.strBin);
    EXPECT_EQ(MyTarvenhold.strDrivers, saved.strDrivers);
    EXPECT_EQ(MyTarvenhold.strDriversBackup, saved.strDriversBackup);
    EXPECT_EQ(MyTarvenhold.strFtp, saved.strFtp);

    WinReg_DeleteMyTarvenhold();
    WinReg_GetMyTarvenhold();
    EXPECT_EQ(MyTarvenhold.strBin, "");
}

TEST_F(Settings, theSelectedAddressIsKeptPerProjectWhateverItsName)
{
    // A project with no stored address gets "01". The count of 4 at the end shows that asking for
    // it stores nothing.
    EXPECT_EQ(loadSelectedAddress("Line 4"), "01");

    // The names differ by a slash or backslash, and the last one looks like a path into another
    // section. Used unescaped as key paths, they could collide or reach MyConf, so each must keep
    // its own address inside SelectedAddress.
    saveSelectedAddress("a", "05");
    saveSelectedAddress("a/b", "07");
    saveSelectedAddress("a\\b", "09");
    saveSelectedAddress("../MyConf/strLanguage", "11");

    EXPECT_EQ(loadSelectedAddress("a"), "05");
    EXPECT_EQ(loadSelectedAddress("a/b"), "07");
    EXPECT_EQ(loadSelectedAddress("a\\b"), "09");
    EXPECT_EQ(loadSelectedAddress("../MyConf/strLanguage"), "11");
    EXPECT_FALSE(platform::SettingsStore().contains("MyConf", "strLanguage"));
    EXPECT_EQ(platform::SettingsStore().keys("SelectedAddress").size(), 4);
}

} // namespace
