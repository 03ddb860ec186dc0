// The checks the online and set-up commands run before they call a library: the serial
// port, the operating mode and the parameter file.
#include "OnlineChecks.h"

#include "CommandFrame.h"
#include "FactoryParameterFile.h"
#include "ProgramWizards.h"
#include "ProjectCommands.h"
#include "StartupChecks.h"
#include "common/Files.h"
#include "common/Messages.h"
#include "common/MousePointer.h"
#include "common/Paths.h"
#include "common/Settings.h"
#include "common/Texts.h"
#include "drivecomm/DriverReader.h"
#include "drivecomm/LinkAccess.h"
#include "drivecomm/ParameterTable.h"
#include "main/TextIds.h"
#include "platform/MessageBox.h"

namespace {
constexpr int kFactoryFileHelpContext = 51;
} // namespace

bool CheckSerialPort(int intSerialPort)
{
    if (IsCommPortAvailable(intSerialPort))
        return true;
    ReportSerialPortNotAvailable();
    return false;
}

bool checkOperatingMode()
{
    SerialPortInitialize();
    int address = MyProject.intSelectedDrive;
    const bool ready = OperatingModeKVX09(address, programCommissioningWizards());
    SerialPortKill();
    // The end step runs here only on a refusal, so a caller that gets false returns at once, and
    // one that gets true still has to end the command itself.
    if (!ready)
        EndCommand();
    return ready;
}

// Returns true when the address has its parameter file, found or newly generated with the user's
// consent. True leaves the hourglass on for the caller's work; false has restored the default
// pointer.
bool EnsureParameterFile(int intAddress)
{
    showHourglass();
    if (FileExists(resolveFileName(ConcFileName_XX_par(intAddress))))
        return true;
    Reset_guParameter_OneAddress(intAddress);
    QString exactDriver;
    const QString driver = ConcFileName_CommunicationDriver(intAddress, exactDriver);
    // The tests depend on their order: an empty name is not looked up, and the driver is read only
    // if its file exists. This refusal shows no message of its own.
    if (driver.isEmpty() || !FileExists(driver) || !ReadFile_Driver(intAddress)) {
        showDefaultPointer();
        return false;
    }
    // Any answer other than Ok counts as a refusal, and no file is generated.
    if (QDMsg(languageText(texts::GenerateFactoryFile),
            platform::MessageStyle::OkCancel | platform::MessageStyle::Question, currentHelpFile(),
            kFactoryFileHelpContext)
        != platform::MessageAnswer::Ok) {
        showDefaultPointer();
        return false;
    }
    if (!GenerateFactoryParameterFile(intAddress)) {
        // The pointer is restored before the message, so that the box does not appear under the
        // hourglass.
        showDefaultPointer();
        QDMsg(languageText(texts::FileWriteFailed) + ConcFileName_XX_par(intAddress),
            platform::MessageStyle::Exclamation, currentHelpFile());
        return false;
    }
    return true;
}
