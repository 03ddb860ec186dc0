#include "CommissioningCheck.h"

#include "ScreenPointer.h"
#include "common/HandOff.h"
#include "common/Records.h"
#include "common/Settings.h"
#include "drivecomm/DriveTypes.h"
#include "drivecomm/LinkAccess.h"

#include <optional>

namespace {

constexpr int kOperatingMode = 6;
constexpr int kUnitDirect = 7;
const QString kKvx09 = QStringLiteral("KVX-09");

// The mode of the drive through gobjPellor; nothing when it does not answer.
std::optional<int> readMode(int address, const QString &model)
{
    if (!gobjPellor)
        return std::nullopt;
    if (gobjPellor->ReadBasicVariable(
            address, Convert_DriveNameToDriveId(model), kOperatingMode, kUnitDirect)
        != PellorClass::kReadOk)
        return std::nullopt;
    return int(gobjPellor->ReaddblValue());
}

} // namespace

bool OperatingModeKVX09(int &intDriveAddress, const CommissioningWizards &wizards)
{
    if (intDriveAddress < 0 || intDriveAddress > 30)
        return true;
    const QString model = guDrive[std::size_t(intDriveAddress)].strType;
    if (model != kKvx09)
        return true;
    const std::optional<int> mode = readMode(intDriveAddress, model);
    if (!mode || !isCommissioningMode(*mode))
        return true;

    const std::function<void()> &wizard = *mode == kModeInitialPowerup ? wizards.initialPowerup
        : *mode == kModeVectorControl                                  ? wizards.vectorControl
                                                                       : wizards.selfTuning;
    // The wizard's class opens the port itself: only one link may hold it.
    gobjPellor->SerialPortClose();
    gobjPellor.reset();
    if (wizard)
        wizard();
    gobjPellor = std::make_unique<PellorClass>();
    gobjPellor->SerialPortOpen();

    const std::optional<int> after = readMode(intDriveAddress, model);
    return !after || !isCommissioningMode(*after);
}

void launchWizard(const std::function<void(int intDriveAddress)> &createCallRelease)
{
    setBusyPointer();
    ClassVars_Write();
    createCallRelease(MyProject.intSelectedDrive);
}
