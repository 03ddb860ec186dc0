/*
 * Asks a KVX-09 for its operating mode and, when it waits in commissioning, lends the port to the
 * matching wizard. The order is fixed: close and release the link, run the wizard, open a new
 * link, ask again. A drive that does not answer, before or after, does not stop the caller.
 */
#include "CommissioningCheck.h"

#include "common/DriveModels.h"
#include "common/HandOff.h"
#include "common/MousePointer.h"
#include "common/Records.h"
#include "common/Settings.h"
#include "drivecomm/DriveTypes.h"
#include "drivecomm/LinkAccess.h"

#include <optional>

namespace {

constexpr int kOperatingMode = 6;
constexpr int kUnitDirect = 7;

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
    // Must precede the table access: a negative address cast to size_t would become a huge index.
    if (intDriveAddress < 0 || intDriveAddress >= kDriveTableSize)
        return true;
    const QString type = guDrive[std::size_t(intDriveAddress)].strType;
    if (type != model::KVX09)
        return true;
    const std::optional<int> mode = readMode(intDriveAddress, type);
    if (!mode || !isCommissioningMode(*mode))
        return true;

    // Self-tuning is the fall-through case: it takes whichever commissioning mode is not one of
    // the two tested.
    const std::function<void()> &wizard = *mode == kModeInitialPowerup ? wizards.initialPowerup
        : *mode == kModeVectorControl                                  ? wizards.vectorControl
                                                                       : wizards.selfTuning;
    // The wizard's class opens the port itself: only one link may hold it.
    gobjPellor->SerialPortClose();
    gobjPellor.reset();
    // An empty function is skipped, but the link is renewed all the same.
    if (wizard)
        wizard();
    gobjPellor = std::make_unique<PellorClass>();
    gobjPellor->SerialPortOpen();

    const std::optional<int> after = readMode(intDriveAddress, type);
    return !after || !isCommissioningMode(*after);
}

void launchWizard(const std::function<void(int intDriveAddress)> &createCallRelease)
{
    showHourglass();
    // The settings are published first, because a wizard's class loads them when it is created.
    ClassVars_Write();
    createCallRelease(MyProject.intSelectedDrive);
}
