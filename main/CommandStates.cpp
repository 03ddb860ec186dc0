/*
 * Switches the main window's menu items, toolbar buttons and address selector on or off from one
 * table with a column for each state. ApplyCommandState derives the state from the project and
 * drive records, while the CommandState_ functions set a given state without looking at the
 * records. Nothing remembers the state applied last, so after a change to those records one of
 * these functions must run before the window shows it.
 */
#include "CommandStates.h"

#include "MainWindowReset.h"
#include "common/DriveModels.h"
#include "common/Records.h"
#include "common/Settings.h"
#include "frmMain.h"

#include <QAction>
#include <QComboBox>

namespace {

// One command: its menu item, its toolbar key ("" for the pop-up items) and whether it is
// on in the states No project, No drive, KVX-09, Other drive and Busy, in that order.
struct Row
{
    // The name handed to menuItem(), so it must match the name the window knows the item by.
    const char *item;
    // Handed to toolButton() in the same way, unless it is empty.
    const char *key;
    // One character per state, read by index, so it needs all five; a shorter string would be read
    // past its end.
    const char *enabled;
};

// "1" on, "0" off.
constexpr const char *kAlways = "11110";
// Off without a project and while busy, on in the three states between, so it does not need a
// selected drive.
constexpr const char *kWithProject = "01110";
// Needs a selected drive of whatever type.
constexpr const char *kWithDrive = "00110";
// On in the third column alone, so selecting a drive of another type turns these commands off.
constexpr const char *kWithKVX09 = "00100";

// In menu-bar order, then the pop-up items.
constexpr Row kRows[] = {
    {"mnuNew", "New", kAlways},
    {"mnuOpen", "Open", kAlways},
    {"mnuClose", "Close", kWithProject},
    {"mnuSaveAs", "SaveAs", kWithProject},
    {"mnuRemove", "Remove", kAlways},
    {"mnuPageSetup", "PageSetup", kWithProject},
    {"mnuPrint", "Print", kWithProject},
    {"mnuExit", "Exit", kAlways},
    {"mnuToolBar", "ToolBar", kAlways},
    {"mnuDriveBar", "DriveBar", kAlways},
    {"mnuStatusBar", "StatusBar", kAlways},
    {"mnuParameters", "Parameters", kWithDrive},
    {"mnuApplication", "Application", kWithProject},
    {"mnuCustomer", "Customer", kWithProject},
    {"mnuEndUser", "EndUser", kWithProject},
    {"mnuDrive", "Drive", kWithDrive},
    {"mnuMotor", "Motor", kWithDrive},
    {"mnuSelectDrive", "SelectDrive", kWithDrive},
    {"mnuReadFromDrive", "ReadFromDrive", kWithDrive},
    {"mnuWriteToDrive", "WriteToDrive", kWithDrive},
    {"mnuCopyHMI", "CopyHMI", kWithDrive},
    {"mnuMonitorParameters", "MonitorParameters", kWithDrive},
    {"mnuDigitalHMI", "DigitalHMI", kWithDrive},
    {"mnuMonitorParametersusingModem", "MonitorParametersusingModem", kWithDrive},
    {"mnuAcquireParameter", "AcquireParameter", kWithDrive},
    {"mnuViewChart", "ViewChart", kWithDrive},
    {"mnuIdentifyDrives", "IdentifyDrives", kWithProject},
    {"mnuIdentifyDriveUsingHMI", "IdentifyDriveUsingHMI", kWithProject},
    {"mnuCommSettings", "CommSettings", kAlways},
    {"mnuBasicApplication", "BasicApplication", kWithKVX09},
    {"mnuAlwaysLocalCommand", "AlwaysLocalCommand", kWithKVX09},
    {"mnuAlwaysRemoteCommand", "AlwaysRemoteCommand", kWithKVX09},
    {"mnuMultispeed", "Multispeed", kWithKVX09},
    {"mnuLocalRemoteCommand", "LocalRemoteCommand", kWithKVX09},
    {"mnuLocalCommand", "LocalCommand", kWithKVX09},
    {"mnuDrivesNetwork", "DrivesNetwork", kWithProject},
    {"mnuParameterConversion", "ParameterConversion", kWithDrive},
    {"mnuUpdateCommunicationDrivers", "UpdateCommunicationDrivers", kAlways},
    {"mnuCreateRemoteInformationFile", "CreateRemoteInformationFile", kAlways},
    {"mnuLanguage", "Language", kAlways},
    {"mnuOptions", "Options", kAlways},
    {"mnuTopics", "Topics", kAlways},
    {"mnuTechnicalSupport", "TechnicalSupport", kAlways},
    {"mnuWarning", "Warning", kAlways},
    {"mnuLicense", "License", kAlways},
    {"mnuAbout", "About", kAlways},
    {"mnuGeneralOptions", "", kAlways},
    {"mnuBackColor", "", kAlways},
    {"mnuSetAsDefault", "", kAlways},
    {"mnuLanguage1", "", kAlways},
    {"mnuCommSettings1", "", kAlways},
    {"mnuDrive1", "", kWithDrive},
};

// The address selector follows the drive commands.
constexpr const char *kAddressSelector = kWithDrive;

// Sets every row each time, so the result does not depend on the state before. The main window
// must exist.
void applyTable(CommandState state)
{
    // The state's value is the character index, so the enum must follow the column order from 0.
    // OtherDrive is 3: "00110" has '1' there and "00100" has '0'.
    const auto column = static_cast<int>(state);
    gfrmMain->cboDriveAddress()->setEnabled(kAddressSelector[column] == '1');
    for (const Row &row : kRows) {
        const bool on = row.enabled[column] == '1';
        gfrmMain->menuItem(QString::fromLatin1(row.item))->setEnabled(on);
        if (*row.key)
            gfrmMain->toolButton(QString::fromLatin1(row.key))->setEnabled(on);
    }
}

} // namespace

// The order of the tests matters. Without a main file the selected address is not looked at, and
// the address is tested before it indexes guDrive.
CommandState chosenCommandState()
{
    if (MyProject.strMainFile.isEmpty())
        return CommandState::NoProject;
    const int address = MyProject.intSelectedDrive;
    // An address outside the drive records is never stored; it counts as no selection.
    if (!isDriveAddress(address))
        return CommandState::NoDrive;
    return guDrive[address].strType == model::KVX09 ? CommandState::KVX09
                                                    : CommandState::OtherDrive;
}

// Reads the records at the moment of the call, so it belongs after the step that changes them.
void ApplyCommandState()
{
    applyTable(chosenCommandState());
}

// Leaves MyProject as it is; a later ApplyCommandState goes by the records again and may choose
// another state.
void CommandState_NoProject()
{
    applyTable(CommandState::NoProject);
}

void CommandState_NoDrive()
{
    applyTable(CommandState::NoDrive);
}

void CommandState_KVX09()
{
    applyTable(CommandState::KVX09);
}

void CommandState_OtherDrive()
{
    applyTable(CommandState::OtherDrive);
}

// The last column is '0' in every pattern, so this turns off all rows and the address selector.
// They stay off until another state is applied, which CommandScope makes sure of for its commands.
void CommandState_Busy()
{
    applyTable(CommandState::Busy);
}

// Changes the records only and leaves the menus alone. Once strMainFile is empty, the next
// ApplyCommandState chooses NoProject, whatever the other fields hold.
void Reset_MyProject()
{
    MyProject.intSelectedDrive = 0;
    MyProject.strMainFile.clear();
    MyProject.strFolder.clear();
    MyProject.strName.clear();
    MyProject.strVersion.clear();
    ClearDriveFilePaths();
}
