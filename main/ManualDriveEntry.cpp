/*
 * Replaces a project's drive records with ones typed in by the user, keeping the old files until
 * the outcome is known. Drive_ManualSelection drives the sequence: back up, one window and at most
 * one written record per pass, then either drop the backups and go on to FinishIdentification, or
 * put them back. Progress is held on disk, where the existing record files decide which addresses
 * are still free. The file helpers throw on an error, and the single catch block in
 * Drive_ManualSelection does the recovery.
 */
#include "ManualDriveEntry.h"

#include "DriveIdentificationCommands.h"
#include "MainLogging.h"
#include "common/DriveModels.h"
#include "common/ErrorLog.h"
#include "common/Files.h"
#include "common/Formatting.h"
#include "common/Paths.h"
#include "common/Records.h"
#include "common/Texts.h"
#include "frmManualSelection.h"
#include "main/TextIds.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <memory>
#include <stdexcept>

namespace {

// Appended to the full record name without a dot. Its length is also what the restore steps cut
// off to get the record name back.
const QString kBackupSuffix = QStringLiteral("tmp");

QString recordFile(int address)
{
    return resolveFileName(ConcFileName_XX(address));
}

// The suffix is added before the name is resolved, while BackupDriveRecords adds it to the
// resolved path. Both must lead to the same file, so resolveFileName has to leave the end of the
// name alone.
QString backupFile(int address)
{
    return resolveFileName(ConcFileName_XX(address) + kBackupSuffix);
}

[[noreturn]] void fail(const QString &what)
{
    throw std::runtime_error(what.toStdString());
}

void renameFile(const QString &from, const QString &to)
{
    // QFile::rename refuses an existing target too; testing first gives that case its own message.
    if (FileExists(to))
        fail(QStringLiteral("File already exists: ") + to);
    if (!QFile::rename(from, to))
        fail(QStringLiteral("Path/File access error: ") + from);
}

void removeFile(const QString &path)
{
    // QFile::remove also fails for a file that does not exist, so the callers test FileExists
    // first.
    if (!QFile::remove(path))
        fail(QStringLiteral("Path/File access error: ") + path);
}

// After a failure the old records come back: the records entered so far go, then every
// backup returns to its record name where that name is free. Nothing here throws.
void recoverBackups(bool recordsAreNew)
{
    // If the backup step itself broke off, recordsAreNew is false. After a failure at address 5,
    // for example, records 1 to 4 carry backup names while those from 5 on are still the old
    // files, and deleting them would lose data.
    for (int address = kFirstDriveAddress; address <= kLastDriveAddress; ++address) {
        const QString record = recordFile(address);
        if (recordsAreNew && FileExists(record) && !QFile::remove(record))
            qCWarning(lcMain) << "could not delete the entered record" << record;
    }
    for (int address = kFirstDriveAddress; address <= kLastDriveAddress; ++address) {
        const QString backup = backupFile(address);
        if (!FileExists(backup))
            continue;
        // Where a record still holds the name, its backup stays on disk under the backup name and
        // is logged.
        if (FileExists(recordFile(address))
            || !QFile::rename(backup, backup.chopped(kBackupSuffix.size())))
            qCWarning(lcMain) << "could not restore the drive record backup" << backup;
    }
}

void fillFreeAddresses(QComboBox *list)
{
    list->clear();
    for (int address = kFirstDriveAddress; address <= kLastDriveAddress; ++address) {
        // Read from disk on each pass, so addresses entered earlier drop out: once 01 and 03 are
        // written, the list starts with 02, 04.
        if (!FileExists(recordFile(address)))
            list->addItem(FormatXX(address));
    }
    // QComboBox selects the first item added to an empty list. Without this reset, an untouched
    // window would count as an entry for the first free address.
    list->setCurrentIndex(-1);
}

void writeEntry(const frmManualSelection &window)
{
    tDrive drive;
    drive.strAddress = window.cboDriveAddress()->currentText();
    drive.strType = window.cboDriveType()->currentText();
    drive.strFirmwareVersion = window.cboFirmwareVersion()->currentText();
    drive.strNominalVoltage = window.txtNominalVoltage()->text();
    drive.strNominalCurrent = window.txtNominalCurrent()->text();
    drive.strTag = window.txtTag()->text();
    if (!File_WriteDrive(drive))
        fail(
            QStringLiteral("Path/File access error: ") + ConcFileName_XX(drive.strAddress.toInt()));
}

} // namespace

// Stops at the first failure and leaves the earlier addresses renamed; recoverBackups copes with
// that half-finished state.
void BackupDriveRecords()
{
    for (int address = kFirstDriveAddress; address <= kLastDriveAddress; ++address) {
        const QString record = recordFile(address);
        if (FileExists(record))
            renameFile(record, record + kBackupSuffix);
    }
}

// Throws when a record still occupies the name, so KillDriveRecordFiles has to run before it.
void RestoreDriveRecordBackups()
{
    for (int address = kFirstDriveAddress; address <= kLastDriveAddress; ++address) {
        const QString backup = backupFile(address);
        if (FileExists(backup))
            renameFile(backup, backup.chopped(kBackupSuffix.size()));
    }
}

void KillDriveRecordFiles()
{
    for (int address = kFirstDriveAddress; address <= kLastDriveAddress; ++address) {
        const QString record = recordFile(address);
        if (FileExists(record))
            removeFile(record);
    }
}

void KillDriveRecordBackups()
{
    for (int address = kFirstDriveAddress; address <= kLastDriveAddress; ++address) {
        const QString backup = backupFile(address);
        if (FileExists(backup))
            removeFile(backup);
    }
}

void Drive_ManualSelection()
{
    // Set only once every record has been moved aside; from then on, files under the record names
    // are new entries.
    bool backedUp = false;
    try {
        BackupDriveRecords();
        backedUp = true;
        auto window = std::make_unique<frmManualSelection>();
        // One pass for each drive the network can hold.
        constexpr int kPasses = kLastDriveAddress - kFirstDriveAddress + 1;
        for (int pass = 1; pass <= kPasses; ++pass) {
            // A window closed by its close box is gone; the next pass loads a new one.
            if (window->isUnloaded())
                window = std::make_unique<frmManualSelection>();
            window->lblDriverNumber()->setText(
                QString::number(pass) + languageText(texts::DriveOrdinal));
            fillFreeAddresses(window->cboDriveAddress());
            window->exec();
            // An entry with an address is written however the window was closed; on Cancel the
            // branch below deletes it again.
            if (window->cboDriveAddress()->currentIndex() >= 0)
                writeEntry(*window);
            // Must follow writeEntry, which reads these fields. The flags blnCancel and blnFinish
            // are read after it, so ClearFields must leave them alone.
            window->ClearFields();
            // Cancel drops the records of all passes so far, not just the current one, and returns
            // without FinishIdentification.
            if (window->blnCancel) {
                KillDriveRecordFiles();
                RestoreDriveRecordBackups();
                window->unload();
                return;
            }
            if (window->blnFinish)
                break;
        }
        KillDriveRecordBackups();
        window->unload();
    } catch (const std::exception &error) {
        qCWarning(lcMain) << "the manual drive entry failed:" << error.what();
        recoverBackups(backedUp);
        EscreveArquivoLogTarvenhold(QStringLiteral("Drive_ManualSelection"),
            RunTimeError::fromException(error, QStringLiteral("Tarvenhold")));
        return;
    }
    // Reached after Finish or the last pass. It stands outside the try block because the backups
    // are gone by now: a failure in it must not make recoverBackups delete the entered records.
    FinishIdentification();
}
