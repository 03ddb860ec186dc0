/*
 * Bundles the address, model and drive-type id found at gintDriveAddress and reads that drive's
 * parameters through the shared link gobjPellor. currentDrive has to succeed first, because
 * readParameter uses the link without testing it. Failures come back as an empty optional, and
 * unitOf supplies the table's unit code when the caller gives none.
 */
#include "CurrentDrive.h"

#include "common/Records.h"
#include "drivecomm/DriveTypes.h"
#include "drivecomm/LinkAccess.h"
#include "drivecomm/Logging.h"
#include "drivecomm/ParameterTable.h"

#include <algorithm>
#include <cmath>

int CurrentDrive::unitOf(int parameter) const
{
    return guParameter[std::size_t(address)].intUnit[std::size_t(parameter)];
}

QString currentModel()
{
    return isDriveAddress(gintDriveAddress) ? guDrive[std::size_t(gintDriveAddress)].strType
                                            : QString();
}

std::optional<CurrentDrive> currentDrive(const char *routine)
{
    if (!isDriveAddress(gintDriveAddress)) {
        qCCritical(lcDriveComm) << routine << "called with gintDriveAddress" << gintDriveAddress;
        return std::nullopt;
    }
    if (!gobjPellor) {
        qCCritical(lcDriveComm) << routine << "called without SerialPortInitialize";
        return std::nullopt;
    }
    const QString model = currentModel();
    return CurrentDrive{gintDriveAddress, model, Convert_DriveNameToDriveId(model)};
}

std::optional<ReadValue> readParameter(const CurrentDrive &drive, int parameter, int unit)
{
    if (gobjPellor->ReadParameter(drive.address, drive.id, parameter, unit) != PellorClass::kReadOk)
        return std::nullopt;
    return ReadValue{gobjPellor->ReadstrValue(), gobjPellor->ReaddblValue()};
}

std::optional<ReadValue> readParameter(const CurrentDrive &drive, int parameter)
{
    return readParameter(drive, parameter, drive.unitOf(parameter));
}

int toDriveInteger(double value)
{
    if (!std::isfinite(value))
        return 0;
    // Clamping comes before the cast, which is undefined for values outside int: 40000.0 gives
    // 32767 and -40000.0 gives -32768.
    return int(std::clamp(std::nearbyint(value), -32768.0, 32767.0));
}
