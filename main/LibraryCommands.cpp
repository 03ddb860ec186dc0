// The commands that hand their work to one library operation and do little else: print,
// the record windows, the offline editor, the modem, the set-up macros, the driver
// update, the document windows and the remote-information list.
#include "CommandFrame.h"
#include "Commands.h"
#include "ProjectCommands.h"
#include "ProjectFiles.h"
#include "common/Messages.h"
#include "common/MousePointer.h"
#include "common/Settings.h"
#include "frmCreateRemoteFile.h"
#include "frmMain.h"
#include "main/TextIds.h"

namespace {

constexpr int kPrintHelpContext = 37;

// hourglass; publish; the operation; end. Nothing is read back.
void showLibraryWindow(LibraryOperation operation, int address = 0)
{
    CommandScope command;
    command.hourglass();
    command.publish();
    command.call(operation, address);
    command.end();
}

// The set-up macros: the parameter file must exist, then the window opens under the
// busy state.
void runMacro(LibraryOperation operation)
{
    CommandScope command;
    if (!EnsureParameterFile(selectedDrive()))
        return;
    command.hourglass();
    command.busy();
    command.events();
    command.publish();
    command.hourglass();
    command.call(operation, selectedDrive());
    command.rereadOptions();
    command.applyState();
    command.end();
    showDefaultPointer();
}

} // namespace

void CmdPrint()
{
    CommandScope command;
    if (!ConfirmAction(texts::PrintProjectQuestion, kPrintHelpContext)) {
        command.end();
        return;
    }
    command.events();
    command.publish();
    command.call(LibraryOperation::PrintAllData, selectedDrive());
    command.rereadOptions();
    command.end();
}

void CmdParameters()
{
    CommandScope command;
    if (!EnsureParameterFile(selectedDrive()))
        return;
    command.hourglass();
    command.publish();
    command.call(LibraryOperation::ShowParametersOffLineEditor, selectedDrive());
    command.rereadOptions();
    command.end();
}

void CmdApplication()
{
    showLibraryWindow(LibraryOperation::showfrmApplication);
}

void CmdCustomer()
{
    showLibraryWindow(LibraryOperation::showfrmCustomer);
}

void CmdEndUser()
{
    showLibraryWindow(LibraryOperation::showfrmEndUser);
}

void CmdDrive()
{
    CommandScope command;
    command.hourglass();
    command.publish();
    command.call(LibraryOperation::showfrmDrive, selectedDrive());
    // The drive record may have changed: the project is opened again from its files.
    command.endIsElsewhere();
    OpenProject(MyProject.strName);
}

void CmdMotor()
{
    showLibraryWindow(LibraryOperation::showfrmMotor, selectedDrive());
}

void CmdMonitorParametersusingModem()
{
    CommandScope command;
    command.hourglass();
    command.busy();
    command.events();
    command.publish();
    command.call(LibraryOperation::ShowfrmModem, selectedDrive());
    showDefaultPointer();
    command.rereadOptions();
    command.applyState();
    command.end();
    showDefaultPointer();
}

void CmdBasicApplication()
{
    runMacro(LibraryOperation::ShowfrmBasicApplication);
}

void CmdAlwaysLocalCommand()
{
    runMacro(LibraryOperation::ShowfrmAlwaysLocalCommand);
}

void CmdAlwaysRemoteCommand()
{
    runMacro(LibraryOperation::ShowfrmAlwaysRemoteCommand);
}

void CmdMultispeed()
{
    runMacro(LibraryOperation::ShowfrmMultispeed);
}

void CmdLocalRemoteCommand()
{
    runMacro(LibraryOperation::ShowfrmLocalRemoteCommand);
}

void CmdLocalCommand()
{
    runMacro(LibraryOperation::ShowfrmLocalCommand);
}

void CmdUpdateCommunicationDrivers()
{
    CommandScope command;
    command.hourglass();
    command.publish();
    command.call(LibraryOperation::UpdateWizard);
    command.rereadOptions();
    command.end();
}

void CmdCreateRemoteInformationFile()
{
    CommandScope command;
    frmCreateRemoteFile window(gfrmMain);
    window.exec();
}

void CmdTechnicalSupport()
{
    showLibraryWindow(LibraryOperation::TechnicalSupport);
}

void CmdWarning()
{
    showLibraryWindow(LibraryOperation::Warning);
}

void CmdLicense()
{
    showLibraryWindow(LibraryOperation::License);
}

void CmdAbout()
{
    showLibraryWindow(LibraryOperation::About);
}
