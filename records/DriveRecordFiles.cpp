#include "DriveRecordFiles.h"

#include "DataLogging.h"
#include "common/DriveModels.h"
#include "common/Files.h"
#include "common/Formatting.h"
#include "common/Paths.h"
#include "common/Settings.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>

bool driveRecordExists(int address)
{
    return isDriveAddress(address) && !MyProject.strFolder.isEmpty()
        && FileExists(resolveFileName(ConcFileName_XX(address)));
}

IdentityChange compareWithStoredRecord(int address, const QString &model, const QString &firmware)
{
    File_ReadDrive(address);
    const tDrive &stored = guDrive[std::size_t(address)];
    if (model != stored.strType)
        return IdentityChange::Model;
    if (firmware != stored.strFirmwareVersion)
        return IdentityChange::Firmware;
    return IdentityChange::None;
}

bool saveDriveRecord(const tDrive &record, bool deleteFiles)
{
    if (!deleteFiles)
        return File_WriteDrive(record);

    const int address = record.strAddress.toInt();
    if (!isDriveAddress(address) || MyProject.strFolder.isEmpty())
        return File_WriteDrive(record); // refused there, with its reason logged
    const QString target = ConcFileName_XX(address);
    const QString temporary
        = MyProject.strFolder + QStringLiteral("/~") + QFileInfo(target).fileName();
    if (!File_WriteDriveTo(temporary, record))
        return false;
    KillAllDriveFiles(address);
    // rename() replaces a record file that could not be deleted, whatever its letter case.
    const QString place = resolveFileName(target);
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(place).constData())
        != 0) {
        qCWarning(lcData) << "could not move" << temporary << "to" << place;
        QFile::remove(temporary);
        return false;
    }
    return true;
}
