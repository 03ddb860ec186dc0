/*
 * Builds drive records from what is connected, either by probing the network addresses or by
 * reading a firmware version held in a keypad. Both routes ask for confirmation and check the
 * serial port, switch the commands to busy, replace files on disk and then open the project again
 * through FinishIdentification. That last step matters because the new records exist only as files
 * until the project is reopened. The menu commands only ask which route applies and hand over to
 * it or to the manual entry.
 */
#include "DriveIdentificationCommands.h"

#include "CommandFrame.h"
#include "CommandStates.h"
#include "ManualDriveEntry.h"
#include "ProjectCommands.h"
#include "auxwindows/lumeno/LumenoClass.h"
#include "common/DriveModels.h"
#include "common/Formatting.h"
#include "common/HandOff.h"
#include "common/Messages.h"
#include "common/MousePointer.h"
#include "common/Paths.h"
#include "common/Records.h"
#include "common/Settings.h"
#include "common/Sounds.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"
#include "drivecomm/DriveIdentification.h"
#include "main/TextIds.h"
#include "platform/MessageBox.h"

#include <array>
#include <memory>

namespace {

constexpr int kIdentificationHelpContext = 67;
constexpr int kKeypadHelpContext = 23;
const QString kNewItem = QStringLiteral("NewItem.wav");

int ask(int textId, int buttons, int helpContext)
{
    // The question icon is added here, so callers pass only the button set and compare the result
    // with a MessageAnswer.
    return QDMsg(languageText(textId), buttons | platform::MessageStyle::Question,
        currentHelpFile(), helpContext);
}

void inform(const QString &text)
{
    QDMsg(text, platform::MessageStyle::Information, currentHelpFile(), kIdentificationHelpContext);
}

// The confirmation and the port check of the scan and the keypad identification; then
// every command is off until the project is opened again.
bool readyToIdentify(CommandScope &command, int question, int helpContext)
{
    // Both checks come before busy(), so a refusal leaves the command states as they were and the
    // callers can return without reopening the project.
    if (!ConfirmAction(question, helpContext))
        return false;
    if (!CheckSerialPort(MyConf.intSerialPort))
        return false;
    command.busy();
    WaitForEventsToFinish(1);
    return true;
}

} // namespace

void CmdIdentifyDrives()
{
    CommandScope command;
    const int answer = ask(texts::DriveConnectedQuestion, platform::MessageStyle::YesNoCancel,
        kIdentificationHelpContext);
    // Cancel matches neither branch, so the command ends with nothing changed.
    if (answer == platform::MessageAnswer::Yes)
        IdentifyDrivesByScan();
    else if (answer == platform::MessageAnswer::No)
        Drive_ManualSelection();
    command.end();
}

void CmdIdentifyDriveUsingHMI()
{
    CommandScope command;
    // No and Cancel are treated alike here: only Yes goes on.
    if (ask(texts::KeypadConnectedQuestion, platform::MessageStyle::YesNoCancel, kKeypadHelpContext)
        == platform::MessageAnswer::Yes)
        IdentifyDriveByKeypad();
    command.end();
}

void IdentifyDrivesByScan()
{
    CommandScope command;
    if (!readyToIdentify(command, texts::ScanAutomatically, kIdentificationHelpContext))
        return;
    // A false result means the user has already been told of a failed write. It is passed on as
    // blnReport, so the project is still reopened but no success message follows the error.
    const bool written = ScanDrives();
    FinishIdentification(written);
}

void IdentifyDriveByKeypad()
{
    CommandScope command;
    if (!readyToIdentify(command, texts::IdentifyFromKeypad, kKeypadHelpContext))
        return;
    ReadFirmwareFromKeypad();
    FinishIdentification();
}

bool ScanDrives()
{
    showHourglass();
    // The progress library reads the project from what is published.
    ClassVars_Write();
    // Indexed directly by drive address, so slot 0 stays unused. Results are held in memory until
    // the user confirms, and no drive file is touched before that.
    std::array<tDrive, kDriveTableSize> scan;
    bool found = false;
    {
        // The inner block destroys the progress object before the messages below appear.
        auto progress = std::make_unique<LumenoClass>();
        progress->ShowLumenoWindow();
        progress->InitLumeno(0, kLastDriveAddress, languageText(texts::Scanning));
        progress->ShowCurrentPosition(0);
        for (int address = kFirstDriveAddress; address <= kLastDriveAddress; ++address) {
            scan[address] = VerifyIfDriveConnected(address);
            // An empty strType marks an address where no drive was identified; the write loop
            // applies the same test.
            if (!scan[address].strType.isEmpty()) {
                RunWaveFileIfPossible(kNewItem, true);
                found = true;
            }
            progress->ShowCurrentPosition(address);
        }
        progress->UnloadLumeno();
    }
    showDefaultPointer();

    // Finding nothing does not end the function. The question below still comes, and a Yes then
    // deletes the files of every address and writes no record.
    if (!found)
        inform(languageText(texts::NoDriveFound));
    if (QDMsg(languageText(texts::FilesWillBeDeleted) + QStringLiteral("\r\n")
                + languageText(texts::UpdateNetworkQuestion),
            platform::MessageStyle::YesNo | platform::MessageStyle::Question, currentHelpFile(),
            kIdentificationHelpContext)
        != platform::MessageAnswer::Yes)
        return true;

    // The loop covers addresses without a drive too, so records of drives that are gone disappear.
    // Deletion has to come before the write, since it removes every file of the address, the new
    // record included.
    showHourglass();
    for (int address = kFirstDriveAddress; address <= kLastDriveAddress; ++address) {
        const bool deleted = KillAllDriveFiles(address);
        bool written = true;
        if (deleted && !scan[address].strType.isEmpty()) {
            RunWaveFileIfPossible(kNewItem, true);
            written = File_WriteDrive(scan[address]);
        }
        // The first failure stops the loop with no rollback: if address 12 fails, 1 to 11 are
        // already replaced and 13 to 30 keep their old files.
        if (!deleted || !written) {
            showDefaultPointer();
            QDMsg(languageText(texts::FileWriteFailed) + ConcFileName_XX(address),
                platform::MessageStyle::Exclamation, currentHelpFile());
            return false;
        }
    }
    showDefaultPointer();
    return true;
}

void ReadFirmwareFromKeypad()
{
    CommandScope command;
    Reset_uDrive(uDrive);
    command.events();
    command.hourglass();
    // The library reads the published settings when its object is created, so publishing must come
    // before the call.
    command.publish();
    const QString version = command.call(LibraryOperation::IdentifyFirmwareVersion);
    // An empty version means nothing was read; the selected address and its files then stay as
    // they are.
    if (!version.isEmpty()) {
        if (MyProject.intSelectedDrive == 0)
            MyProject.intSelectedDrive = 1;
        // Starting from an empty record keeps values of an earlier drive out of the file; only the
        // address, type and version are set. With no drive selected the address becomes 1, written
        // as "01".
        uDrive = tDrive{};
        uDrive.strAddress = FormatXX(MyProject.intSelectedDrive);
        uDrive.strType = model::KVX09;
        uDrive.strFirmwareVersion = version;
        const bool deleted = KillAllDriveFiles(MyProject.intSelectedDrive);
        RunWaveFileIfPossible(kNewItem, true);
        // A failed deletion skips the write and shows the same message as a failed write.
        if (!deleted || !File_WriteDrive(uDrive))
            QDMsg(
                languageText(texts::FileWriteFailed) + ConcFileName_XX(MyProject.intSelectedDrive),
                platform::MessageStyle::Exclamation, currentHelpFile());
    }
    command.end();
    showDefaultPointer();
}

void FinishIdentification(bool blnReport)
{
    OpenProject(MyProject.strName);
    // MyProject is tested after the reopening, so the report reflects what was loaded from disk
    // and not what the identification intended. An empty strMainFile ends it silently.
    if (!blnReport || MyProject.strMainFile.isEmpty())
        return;
    if (MyProject.intSelectedDrive != 0)
        inform(MyProject.strName + languageText(texts::SuccessfullyUpdated));
    else
        inform(languageText(texts::NoDriveFound));
}
