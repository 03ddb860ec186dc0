// The commands that work on the drive at the selected address over the serial link: the
// acquisition, the keypad, the monitoring, reading and writing all parameters, and the
// keypad memory copy. Each runs its checks in a fixed order, then calls one library
// operation.
#include "CommandFrame.h"
#include "Commands.h"
#include "OnlineChecks.h"
#include "ProjectCommands.h"
#include "common/Messages.h"
#include "common/MousePointer.h"
#include "common/Records.h"
#include "common/Settings.h"
#include "common/Sounds.h"
#include "common/Texts.h"
#include "drivecomm/DriveIdentification.h"
#include "platform/MessageBox.h"

#include <optional>

namespace {

constexpr int kReadFromDrive = 1058;
constexpr int kReadHelp = 62;
constexpr int kSaveParameters = 1172;
constexpr int kViewParameters = 1177;
constexpr int kViewHelp = 51;
constexpr int kNotForThisDrive = 1187;
constexpr int kNotForThisVersion = 1189;
constexpr int kContinueEvenSo = 1293;

int selectedDrive()
{
    return MyProject.intSelectedDrive;
}

QString selectedModel()
{
    const int address = selectedDrive();
    return address >= 1 && address <= 30 ? guDrive[address].strType : QString();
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
std::optional<LibraryOperation> keypadWindow(const QString &model)
{
    for (const char *text : {"KVX-02", "KVX-03", "KVX-04"}) {
        if (model == QLatin1String(text))
            return std::nullopt;
    }
    for (const char *text :
        {"DQV-(A)03", "DQV-04", "KVX-05", "KVX-07", "KVX-08", "KVX-09", "XKA-01"}) {
        if (model == QLatin1String(text))
            return LibraryOperation::ShowfrmHMIKVX;
    }
    if (model == u"KVX-06")
        return std::nullopt;
    for (const char *text : {"ZRT-03", "ZRT-04", "ZRT-05", "ZRT-06"}) {
        if (model == QLatin1String(text))
            return LibraryOperation::ShowfrmHMIZRT;
    }
    if (model == u"YBN-04" || model == u"YBN-05")
        return LibraryOperation::ShowfrmHMIYBN;
    return std::nullopt;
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
    if (askYesNo(kSaveParameters))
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
    if (!ConfirmAction(kReadFromDrive, kReadHelp)) {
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
    if (askYesNo(kViewParameters, kViewHelp))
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
    if (selectedModel() != u"KVX-09") {
        QDMsg(
            languageText(kNotForThisDrive), platform::MessageStyle::Exclamation, currentHelpFile());
        return;
    }
    if (!isCopyFirmware(guDrive[selectedDrive()].strFirmwareVersion)) {
        QDMsg(languageText(kNotForThisVersion), platform::MessageStyle::Exclamation,
            currentHelpFile());
        if (!askYesNo(kContinueEvenSo))
            return;
    }
    command.events();
    command.hourglass();
    command.publish();
    command.call(LibraryOperation::ShowCopyFunction, selectedDrive());
    command.end();
}
