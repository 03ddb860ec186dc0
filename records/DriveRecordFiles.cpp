/*
 * Checks, compares and saves the record file of one drive address in the open project's folder. A
 * plain save writes the file directly; a save with deleteFiles goes through a temporary file, a
 * rename and then the deletion, so a failure before the rename leaves the old files alone.
 */
#include "DriveRecordFiles.h"

#include "DataLogging.h"
#include "common/DriveModels.h"
#include "common/Files.h"
#include "common/Formatting.h"
#include "common/Paths.h"
#include "common/Settings.h"

#include <QFile>
#include <QFileInfo>

bool driveRecordExists(int address)
{
    return isDriveAddress(address) && !MyProject.strFolder.isEmpty()
        && FileExists(resolveFileName(ConcFileName_XX(address)));
}

IdentityChange compareWithStoredRecord(int address, const QString &model, const QString &firmware)
{
    File_ReadDrive(address);
    const tDrive &stored = guDrive[std::size_t(address)];
    // When both differ the answer is Model, so a caller told Firmware knows that the model is
    // unchanged.
    if (model != stored.strType)
        return IdentityChange::Model;
    if (firmware != stored.strFirmwareVersion)
        return IdentityChange::Firmware;
    return IdentityChange::None;
}

bool saveDriveRecord(const tDrive &record, bool deleteFiles, QStringList *stayed)
{
    if (!deleteFiles)
        return File_WriteDrive(record);

    // Text that is not a number gives 0, which is not a drive address and is caught by the next
    // check.
    const int address = record.strAddress.toInt();
    if (!isDriveAddress(address) || MyProject.strFolder.isEmpty())
        return File_WriteDrive(record); // refused there, with its reason logged
    const QString target = ConcFileName_XX(address);
    const QString temporary
        = MyProject.strFolder + QStringLiteral("/~") + QFileInfo(target).fileName();
    if (!File_WriteDriveTo(temporary, record))
        return false;
    // The new record replaces the old at once; only then do the address's other files go,
    // an old record in another letter case among them.
    if (!renameOver(temporary, target)) {
        qCWarning(lcData) << "could not move" << temporary << "to" << target;
        QFile::remove(temporary);
        return false;
    }
    // The new record's own name is passed as the one to keep; without it the file just put in
    // place would be deleted too.
    KillAllDriveFiles(address, {QFileInfo(target).fileName()}, stayed);
    return true;
}
