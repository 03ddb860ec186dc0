/*
 * Checks which menu items, toolbar buttons and address entries can be used in each command state,
 * against one table of expected values. expectState() compares the live window with one column of
 * that table. The tests reach a state either by calling its table function directly or by changing
 * MyProject and guDrive and letting ApplyCommandState() choose. Tests that compare the whole table
 * set the development variable before createWindow(), so that the remote-information item is
 * shown.
 */
#include "MainFixture.h"

#include <QToolBar>

namespace {

// The enabled state of every command control in the states No project, No drive,
// KVX-09, Other drive and Busy ("1" on), as the command-state tables give them.
struct Expected
{
    const char *item;
    const char *key; // toolbar key, "" for the pop-up items
    // One character for each state, indexed by the column given to expectState(). For example,
    // "00100" for mnuMultispeed is on at column 2 alone, the KVX-09 state.
    const char *states;
};

// A command's menu item and toolbar button share a row and must agree. The pop-up items at the end
// have no button, and those that repeat a menu command, such as mnuDrive1, carry the same states
// as the original.
const Expected kTable[] = {
    {"mnuNew", "New", "11110"},
    {"mnuOpen", "Open", "11110"},
    {"mnuClose", "Close", "01110"},
    {"mnuSaveAs", "SaveAs", "01110"},
    {"mnuRemove", "Remove", "11110"},
    {"mnuPageSetup", "PageSetup", "01110"},
    {"mnuPrint", "Print", "01110"},
    {"mnuExit", "Exit", "11110"},
    {"mnuToolBar", "ToolBar", "11110"},
    {"mnuDriveBar", "DriveBar", "11110"},
    {"mnuStatusBar", "StatusBar", "11110"},
    {"mnuParameters", "Parameters", "00110"},
    {"mnuApplication", "Application", "01110"},
    {"mnuCustomer", "Customer", "01110"},
    {"mnuEndUser", "EndUser", "01110"},
    {"mnuDrive", "Drive", "00110"},
    {"mnuMotor", "Motor", "00110"},
    {"mnuSelectDrive", "SelectDrive", "00110"},
    {"mnuReadFromDrive", "ReadFromDrive", "00110"},
    {"mnuWriteToDrive", "WriteToDrive", "00110"},
    {"mnuCopyHMI", "CopyHMI", "00110"},
    {"mnuMonitorParameters", "MonitorParameters", "00110"},
    {"mnuDigitalHMI", "DigitalHMI", "00110"},
    {"mnuMonitorParametersusingModem", "MonitorParametersusingModem", "00110"},
    {"mnuAcquireParameter", "AcquireParameter", "00110"},
    {"mnuViewChart", "ViewChart", "00110"},
    {"mnuIdentifyDrives", "IdentifyDrives", "01110"},
    {"mnuIdentifyDriveUsingHMI", "IdentifyDriveUsingHMI", "01110"},
    {"mnuCommSettings", "CommSettings", "11110"},
    {"mnuBasicApplication", "BasicApplication", "00100"},
    {"mnuAlwaysLocalCommand", "AlwaysLocalCommand", "00100"},
    {"mnuAlwaysRemoteCommand", "AlwaysRemoteCommand", "00100"},
    {"mnuMultispeed", "Multispeed", "00100"},
    {"mnuLocalRemoteCommand", "LocalRemoteCommand", "00100"},
    {"mnuLocalCommand", "LocalCommand", "00100"},
    {"mnuDrivesNetwork", "DrivesNetwork", "01110"},
    {"mnuParameterConversion", "ParameterConversion", "00110"},
    {"mnuUpdateCommunicationDrivers", "UpdateCommunicationDrivers", "11110"},
    {"mnuCreateRemoteInformationFile", "CreateRemoteInformationFile", "11110"},
    {"mnuLanguage", "Language", "11110"},
    {"mnuOptions", "Options", "11110"},
    {"mnuTopics", "Topics", "11110"},
    {"mnuTechnicalSupport", "TechnicalSupport", "11110"},
    {"mnuWarning", "Warning", "11110"},
    {"mnuLicense", "License", "11110"},
    {"mnuAbout", "About", "11110"},
    {"mnuGeneralOptions", "", "11110"},
    {"mnuBackColor", "", "11110"},
    {"mnuSetAsDefault", "", "11110"},
    {"mnuLanguage1", "", "11110"},
    {"mnuCommSettings1", "", "11110"},
    {"mnuDrive1", "", "00110"},
};
// On whenever a drive is selected, whatever its type, and off while busy.
const char *const kAddressSelector = "00110";

// Items no table touches keep their design state.
const char *const kUntouched[]
    = {"mnuProject", "mnuView", "mnuEdit", "mnuCommunicate", "mnuMacros", "mnuTools", "mnuHelp"};

// Assertions here leave only this helper, so a missing control ends the check of this state while
// the calling test goes on. The trace adds the state's name to each failure.
void expectState(int column, const char *stateName)
{
    SCOPED_TRACE(stateName);
    EXPECT_EQ(gfrmMain->cboDriveAddress()->isEnabled(), kAddressSelector[column] == '1');
    int buttons = 0;
    for (const Expected &row : kTable) {
        const bool on = row.states[column] == '1';
        QAction *item = gfrmMain->menuItem(QString::fromLatin1(row.item));
        ASSERT_NE(item, nullptr) << row.item;
        EXPECT_EQ(item->isEnabled(), on) << row.item;
        // An empty key marks a pop-up item, which has no button to look up.
        if (*row.key) {
            QAction *button = gfrmMain->toolButton(QString::fromLatin1(row.key));
            ASSERT_NE(button, nullptr) << row.key;
            EXPECT_EQ(button->isEnabled(), on) << row.key;
            ++buttons;
        }
    }
    // Catches a row that lost its key, whose button would otherwise go unchecked without notice. A
    // new toolbar command needs this number raised.
    EXPECT_EQ(buttons, 46);
    for (const char *heading : kUntouched)
        EXPECT_TRUE(gfrmMain->menuItem(QString::fromLatin1(heading))->isEnabled()) << heading;
    // These two stay disabled in every state, so they are checked here and not given a row.
    EXPECT_FALSE(gfrmMain->menuItem(QStringLiteral("mnuPrintPreview"))->isEnabled());
    EXPECT_FALSE(gfrmMain->menuItem(QStringLiteral("mnuChangeDriveAddress"))->isEnabled());
}

} // namespace

// A hidden item is never enabled, so the tables are checked where the remote-information
// item is shown.
TEST_F(MainTest, eachTable_setsEveryControlAsTheTablesGiveIt)
{
    qputenv("TARVENHOLD_DEVELOPMENT_RUN", "1");
    createWindow();
    // The order must match the columns of the states strings, because the same index picks the
    // function and the column.
    const std::pair<void (*)(), const char *> tables[] = {
        {CommandState_NoProject, "No project"},
        {CommandState_NoDrive, "No drive"},
        {CommandState_KVX09, "KVX-09"},
        {CommandState_OtherDrive, "Other drive"},
        {CommandState_Busy, "Busy"},
    };
    // Each table from each other state, so no control keeps a value it had before.
    for (int from = 0; from < 5; ++from) {
        // All 25 pairs run, including a table applied on top of itself, which must change nothing.
        for (int to = 0; to < 5; ++to) {
            tables[from].first();
            tables[to].first();
            expectState(to, tables[to].second);
        }
    }
}

TEST_F(MainTest, applyCommandState_choosesTheTableFromProjectAndSelectedDrive)
{
    qputenv("TARVENHOLD_DEVELOPMENT_RUN", "1");
    createWindow();
    expectState(0, "after start-up");

    // No selected address is passed, so the project opens with a drive in it but none chosen.
    openProject(QStringLiteral("Plant"), {{3, QStringLiteral("KVX-09")}});
    EXPECT_EQ(chosenCommandState(), CommandState::NoDrive);
    expectState(1, "project without selected drive");

    // The argument is the position in the selector, not the address: entry 0 is the drive at
    // address 3.
    gfrmMain->selectAddressEntry(0);
    EXPECT_EQ(chosenCommandState(), CommandState::KVX09);
    expectState(2, "KVX-09 selected");

    // The type must match exactly. Different case, a space before or after, or an empty type all
    // count as another drive.
    const char *otherTypes[] = {"KVX-08", "kvx-09", "KVX-09 ", " KVX-09", "ZRT-04", ""};
    for (const char *type : otherTypes) {
        guDrive[3].strType = QString::fromLatin1(type);
        ApplyCommandState();
        EXPECT_EQ(chosenCommandState(), CommandState::OtherDrive) << '"' << type << '"';
        expectState(3, type);
    }

    // The main file alone tells whether a project is open.
    MyProject.strMainFile.clear();
    ApplyCommandState();
    expectState(0, "name and folder but no main file");
}

TEST_F(MainTest, resetMyProject_clearsTheRecordSoTheNoProjectTableApplies)
{
    qputenv("TARVENHOLD_DEVELOPMENT_RUN", "1");
    createWindow();
    openProject(QStringLiteral("Plant"), {{3, QStringLiteral("KVX-09")}}, 3);
    ASSERT_EQ(MyProject.intSelectedDrive, 3);

    Reset_MyProject();

    EXPECT_EQ(MyProject.intSelectedDrive, 0);
    EXPECT_TRUE(MyProject.strMainFile.isEmpty());
    EXPECT_TRUE(MyProject.strFolder.isEmpty());
    EXPECT_TRUE(MyProject.strName.isEmpty());
    EXPECT_TRUE(MyProject.strVersion.isEmpty());
    // Drive files are held by address from 1 to 30, and one left over could show up in the next
    // project.
    for (int address = 1; address <= 30; ++address)
        EXPECT_TRUE(MyProject.strDriveFile[address].isEmpty()) << address;
    ApplyCommandState();
    expectState(0, "after the reset");
}

// Address 31 is one past the last record. It must be turned away before it is used to look up a
// drive type.
TEST_F(MainTest, selectedAddressOutsideTheRecords_countsAsNoDrive)
{
    createWindow();
    openProject(QStringLiteral("Plant"), {{3, QStringLiteral("KVX-09")}});
    MyProject.intSelectedDrive = 31;
    EXPECT_EQ(chosenCommandState(), CommandState::NoDrive);
}
