// The commands that work on the drive at the selected address over the serial link: the
// acquisition, the keypad, the monitoring, reading and writing all parameters, and the
// keypad memory copy. Each runs its checks in a fixed order, then calls one library
// operation.
#include "CommandFrame.h"
#include "Commands.h"
#include "OnlineChecks.h"
#include "ProjectCommands.h"
#include "ProjectFiles.h"
#include "common/DriveModels.h"
#include "common/Messages.h"
#include "common/MousePointer.h"
#include "common/Records.h"
#include "common/Settings.h"
#include "common/Sounds.h"
#include "common/Texts.h"
#include "drivecomm/DriveIdentification.h"
#include "main/TextIds.h"
#include "platform/MessageBox.h"

#include <optional>

namespace {

constexpr int kReadHelpContext = 62;
constexpr int kViewHelpContext = 51;

QString selectedModel()
{
    const int address = selectedDrive();
    return isDriveAddress(address) ? guDrive[address].strType : QString();
}

bool askYesNo(int textId, std::optional<int> helpContext = std::nullopt)
{
    return QDMsg(languageText(textId),
               platform::MessageStyle::YesNo | platform::MessageStyle::Question, currentHelpFile(),
               helpContext)
        == platform::MessageAnswer::Yes;
}

// The port, the connected drive against the project's record, and the operating mode.
// A refused port check has run the end step; a refused similarity check ends the command
// as it stands; a refused mode check has run the end step.
bool onlineChecksPass(CommandScope &command)
{
    if (!CheckSerialPort(MyConf.intSerialPort)) {
        command.end();
        return false;
    }
    if (!IsDriveSimilarToProject())
        return false;
    return checkOperatingMode();
}

// The keypad window of the selected drive's family; none for the models without one.
std::optional<LibraryOperation> keypadWindow(const QString &driveType)
{
    static constexpr std::pair<QLatin1String, LibraryOperation> kWindows[] = {
        {model::DQVA03, LibraryOperation::ShowfrmHMIKVX},
        {model::DQV04, LibraryOperation::ShowfrmHMIKVX},
        {model::KVX05, LibraryOperation::ShowfrmHMIKVX},
        {model::KVX07, LibraryOperation::ShowfrmHMIKVX},
        {model::KVX08, LibraryOperation::ShowfrmHMIKVX},
        {model::KVX09, LibraryOperation::ShowfrmHMIKVX},
        {model::XKA01, LibraryOperation::ShowfrmHMIKVX},
        {model::ZRT03, LibraryOperation::ShowfrmHMIZRT},
        {model::ZRT04, LibraryOperation::ShowfrmHMIZRT},
        {model::ZRT05, LibraryOperation::ShowfrmHMIZRT},
        {model::ZRT06, LibraryOperation::ShowfrmHMIZRT},
        {model::YBN04, LibraryOperation::ShowfrmHMIYBN},
        {model::YBN05, LibraryOperation::ShowfrmHMIYBN},
    };
    for (const auto &[name, window] : kWindows) {
        if (driveType == name)
            return window;
    }
    return std::nullopt; // KVX-02..04, KVX-06 and unknown models
}

// The keypad copy knows the KVX-09 firmware of these families only.
bool isCopyFirmware(const QString &firmware)
{
    const QString family = firmware.left(3);
    return family == u"3.1" || family == u"2.6" || family == u"2.4" || family == u"2.1"
        || firmware.left(4) == u"1.92";
}

// After the keypad or the monitoring: the parameters may be read into the project (the
// whole read command, its questions included), then the options and the state.
void offerToReadAndEnd(CommandScope &command)
{
    if (askYesNo(texts::SaveParametersQuestion))
        CmdReadFromDrive();
    command.rereadOptions();
    command.applyState();
    command.end();
    showDefaultPointer();
}

} // namespace

void CmdAcquireParameter()
{
    CommandScope command;
    if (!onlineChecksPass(command))
        return;
    command.events();
    command.hourglass();
    command.publish();
    command.call(LibraryOperation::AcquireVar);
    command.rereadOptions();
    command.end();
}

void CmdDigitalHMI()
{
    CommandScope command;
    if (!onlineChecksPass(command))
        return;
    command.hourglass();
    command.busy();
    command.events();
    command.publish();
    if (const std::optional<LibraryOperation> window = keypadWindow(selectedModel())) {
        command.hourglass();
        command.call(*window, selectedDrive());
    }
    offerToReadAndEnd(command);
}

void CmdMonitorParameters()
{
    CommandScope command;
    if (!onlineChecksPass(command))
        return;
    command.hourglass();
    command.busy();
    command.hourglass();
    command.events();
    command.publish();
    command.call(LibraryOperation::ShowfrmParametersMonitoring, selectedDrive());
    showDefaultPointer();
    offerToReadAndEnd(command);
}

void CmdReadFromDrive()
{
    CommandScope command;
    if (!CheckSerialPort(MyConf.intSerialPort)) {
        command.end();
        return;
    }
    if (!IsDriveSimilarToProject())
        return;
    if (!ConfirmAction(texts::ReadFromDriveQuestion, kReadHelpContext)) {
        command.end();
        return;
    }
    if (!checkOperatingMode())
        return;
    command.busy();
    command.events();
    command.publish();
    RunWaveFileIfPossible(QStringLiteral("ir_begin.wav"), true);
    command.call(LibraryOperation::ShowReading, selectedDrive());
    command.applyState();
    command.end();
    if (askYesNo(texts::ViewParametersQuestion, kViewHelpContext))
        CmdParameters();
}

void CmdWriteToDrive()
{
    CommandScope command;
    if (!CheckSerialPort(MyConf.intSerialPort) || !ParameterFileExists(selectedDrive())) {
        command.end();
        return;
    }
    command.busy();
    command.events();
    command.publish();
    command.call(LibraryOperation::ShowCopy, selectedDrive());
    // The transfer may have stored the project under another name.
    command.rereadAll();
    ReopenProject(MyProject.strName);
    command.applyState();
    command.end();
}

void CmdCopyHMI()
{
    CommandScope command;
    if (!CheckSerialPort(MyConf.intSerialPort)) {
        command.end();
        return;
    }
    if (selectedModel() != model::KVX09) {
        QDMsg(languageText(texts::NotForThisDrive), platform::MessageStyle::Exclamation,
            currentHelpFile());
        return;
    }
    if (!isCopyFirmware(guDrive[selectedDrive()].strFirmwareVersion)) {
        QDMsg(languageText(texts::NotForThisVersion), platform::MessageStyle::Exclamation,
            currentHelpFile());
        if (!askYesNo(texts::ContinueEvenSo))
            return;
    }
    command.events();
    command.hourglass();
    command.publish();
    command.call(LibraryOperation::ShowCopyFunction, selectedDrive());
    command.end();
}
