/*
 * Loads the factory settings by writing P204 between two runs of the operating-mode check. The
 * user's confirmation and the drive comparison come first, so a refusal there never opens the
 * link. From then on a scope object holds the link, and each return closes it.
 */
#include "FactorySettings.h"

#include "common/Messages.h"
#include "common/MousePointer.h"
#include "common/Records.h"
#include "common/Settings.h"
#include "drivecomm/DriveIdentification.h"
#include "drivecomm/LinkAccess.h"
#include "keypad/macros/TextIds.h"
#include "keypad/windows/KeypadLogging.h"
#include "platform/Clock.h"

namespace {

constexpr int kOperatingModeVariable = 6;
constexpr int kOperatingModeUnit = 7;
constexpr int kInitialPowerUpMode = 1;
constexpr int kP204 = 204;

// Closes the link and restores the pointer, whichever way the send ends.
struct LinkBracket
{
    LinkBracket()
    {
        showHourglass();
        SerialPortInitialize();
    }
    ~LinkBracket()
    {
        SerialPortKill();
        showDefaultPointer();
    }
    LinkBracket(const LinkBracket &) = delete;
    LinkBracket &operator=(const LinkBracket &) = delete;
};

} // namespace

void SendFactoryDefault(const QString &strP204Value, const CommissioningWizards &wizards)
{
    if (!ConfirmAction(texts::SendToDrive, 0))
        return;
    if (!IsDriveSimilarToProject())
        return;
    LinkBracket link;
    const tCommResult mode
        = BasicVariable_Receive(gintDriveAddress, kOperatingModeVariable, kOperatingModeUnit);
    // A failed read counts as not being in mode 1, so P204 is still written. The mode is read
    // before the check and tested after it.
    const bool blnMode1 = !mode.blnError && mode.dblValue == kInitialPowerUpMode;
    int address = MyProject.intSelectedDrive;
    if (!OperatingModeKVX09(address, wizards))
        return;
    if (blnMode1) {
        qCInfo(lcKeypad) << "P204 not written: the drive was in its initial power-up";
        return;
    }
    const int code = Parameter_Send(gintDriveAddress, kP204, strP204Value);
    // A failed write does not end the call: the wait and the second check still follow.
    if (code != 0)
        CommParameterError(code, kP204);
    platform::sleepMs(kFactoryReloadWaitMs);
    address = MyProject.intSelectedDrive;
    OperatingModeKVX09(address, wizards);
}
