/*
 * Sends the parameter set of one project address to the drive at another and, if the user agrees,
 * makes the project record match that drive. WriteParametersFromTo does this directly and replaces
 * the address's files at once; WriteConversion first converts the set to the drive's firmware
 * version, then offers the transfer, and leaves storing to a final question. Both go through
 * WriteDriveParameters, which lends the source's record and values to the destination address, and
 * WriteNow1, which holds the link open for the write. They work on the shared tables guDrive and
 * guParameter, so the order of loading, lending and restoring matters.
 */
#include "Transfer.h"

#include "CommandSupport.h"
#include "CommunicateLogging.h"
#include "ReadAll.h"
#include "TransferStore.h"
#include "WriteAll.h"
#include "auxwindows/lumeno/LumenoClass.h"
#include "common/DriveFilePair.h"
#include "common/DriveModels.h"
#include "common/Files.h"
#include "common/Formatting.h"
#include "common/Messages.h"
#include "common/MousePointer.h"
#include "common/Paths.h"
#include "common/Settings.h"
#include "common/Sounds.h"
#include "common/Texts.h"
#include "conversion/ConversionLog.h"
#include "conversion/ConversionTypes.h"
#include "conversion/ParameterConversion.h"
#include "conversion/ParameterFileWriter.h"
#include "drivecomm/DriverReader.h"
#include "drivecomm/LinkAccess.h"
#include "drivecomm/ModelSpecific.h"
#include "drivecomm/ParameterFile.h"
#include "drivecomm/ParameterTable.h"
#include "frmErr.h"
#include "parameters/TextIds.h"
#include "platform/MessageBox.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

namespace {

constexpr int kHelpContext = 63;
const QString kCrLf = QStringLiteral("\r\n");

int ask(const QString &text, int style)
{
    return QDMsg(text, style, currentHelpFile(), kHelpContext);
}

void inform(const QString &text)
{
    ask(text, platform::MessageStyle::Information);
}

// Any answer other than Yes counts as a refusal. The icon is combined with the button style, so
// pass an icon constant only.
bool askYesNo(const QString &text, int icon = platform::MessageStyle::Question)
{
    return ask(text, platform::MessageStyle::YesNo | icon) == platform::MessageAnswer::Yes;
}

// A reference into guDrive: assigning through it changes the project, so callers that must undo a
// change take a copy first. The address is not checked against the range here.
tDrive &projectRecord(int address)
{
    return guDrive[std::size_t(address)];
}

QString driveDescription(const tDrive &drive)
{
    return drive.strType + QStringLiteral(" V") + drive.strFirmwareVersion + QStringLiteral("  ")
        + drive.strNominalVoltage + QStringLiteral("  ") + drive.strNominalCurrent;
}

QString recordLines(const tDrive &drive)
{
    return languageText(texts::ModelLine) + drive.strType + kCrLf
        + languageText(texts::FirmwareLine) + drive.strFirmwareVersion + kCrLf
        + languageText(texts::VoltageLine) + drive.strNominalVoltage + kCrLf
        + languageText(texts::CurrentLine) + drive.strNominalCurrent;
}

// The address's files replaced by its record (guDrive) and the parameter set of its table.
// Both are written whole under other names first; only when both are complete do they
// take the place of the old two, as a pair (common/DriveFilePair.h), and are the address's
// other files deleted, so a failure deletes nothing. The path of the file that could not
// be written, or "" when both are in place; `stayed` then lists the other files of the
// address that could not be deleted.
QString replaceDriveFiles(int address, QStringList *stayed)
{
    const QString record = ConcFileName_XX(address);
    const QString parameters = ConcFileName_XX_par(address);
    const QString newRecord = pendingDriveFile(record);
    const QString newParameters = pendingDriveFile(parameters);
    // Each return before the dismissal below deletes both pending files, including one that was
    // only partly written.
    auto leftOver = qScopeGuard([&] {
        QFile::remove(newRecord);
        QFile::remove(newParameters);
    });
    // Failures return the final name rather than the pending one, since the caller shows it to the
    // user.
    if (!File_WriteDriveTo(newRecord, projectRecord(address)))
        return record;
    if (!SalvaParametrosNoArquivoPAR(newParameters, address))
        return parameters;
    // A folder in the place of either would refuse the rename.
    for (const QString &path : {record, parameters}) {
        // isDir() follows links, so a link to a folder is let through here: a rename replaces the
        // link itself, not the folder behind it.
        const QFileInfo entry(path);
        if (entry.isDir() && !entry.isSymLink())
            return path;
    }
    leftOver.dismiss(); // from here the pair's placing clears them
    if (const QString failed = placePendingDriveFiles(record, parameters); !failed.isEmpty())
        return failed;
    // The old files in another letter case go with the rest.
    const QStringList placed = {QFileInfo(record).fileName(), QFileInfo(parameters).fileName()};
    // By now the new pair is in place, so a file that cannot be deleted is logged and handed back
    // in `stayed`, but the result is still success.
    if (!KillAllDriveFiles(address, placed, stayed))
        qCWarning(lcCommunicate) << "some files of address" << address << "stayed";
    return {};
}

void showWriteErrors(const QString &path)
{
    frmErr window;
    window.setWindowTitle(languageText(texts::Errors));
    window.LoadFileIntoTextbox(path);
    window.exec();
}

} // namespace

QString differentCharacteristicsMessage(const tDrive &source, const tDrive &destination)
{
    return languageText(texts::DifferentCharacteristics) + kCrLf + kCrLf
        + languageText(texts::SourceDrive) + kCrLf + driveDescription(source) + kCrLf + kCrLf
        + languageText(texts::DestinationDrive) + kCrLf + driveDescription(destination) + kCrLf
        + kCrLf + languageText(texts::SendAnyway);
}

// A project record with an empty model counts as not configured: the question then shows only the
// drive's data. Otherwise it sets the old record against the new one.
QString recordUpdateMessage(
    int intDestination, const tDrive &project, const tDrive &destination, bool afterConversion)
{
    const QString xx = FormatXX(intDestination);
    if (!project.strType.isEmpty()) {
        return languageText(texts::AlreadyConfigured) + xx + kCrLf + kCrLf
            + languageText(texts::ModifyConfiguration) + xx + u'?' + kCrLf + kCrLf
            + languageText(texts::FromRecord) + kCrLf + recordLines(project) + kCrLf + kCrLf
            + languageText(texts::ToRecord) + kCrLf + recordLines(destination);
    }
    return languageText(texts::NotConfigured) + xx
        + (afterConversion ? QStringLiteral(".") : QString()) + kCrLf + kCrLf
        + languageText(texts::ConfigureDrive) + xx + languageText(texts::WithInformation) + kCrLf
        + recordLines(destination);
}

// Address and model are the source's in both halves, because the update changes only the firmware
// version of that one drive.
QString versionUpdateMessage(int intSource, const tDrive &source, const tDrive &destination)
{
    const QString address = languageText(texts::AddressLine) + FormatXX(intSource);
    const QString model = languageText(texts::ModelLine) + source.strType;
    const QString firmware = languageText(texts::FirmwareLine);
    return languageText(texts::DifferentVersions) + kCrLf + languageText(texts::UpdateNeeded)
        + kCrLf + kCrLf + languageText(texts::UpdateFrom) + kCrLf + address + kCrLf + model + kCrLf
        + firmware + source.strFirmwareVersion + kCrLf + kCrLf + languageText(texts::ToRecord)
        + kCrLf + address + kCrLf + model + kCrLf + firmware + destination.strFirmwareVersion
        + kCrLf + kCrLf + languageText(texts::UpdateQuestionTransfer);
}

// The callback is invoked without a test for emptiness, so it must hold a function. It can run
// twice in one WriteConversion, before the conversion and again before the transfer, and has to
// bear that.
Transfer::Transfer(std::function<void()> stopTakingInput)
    : m_stopTakingInput(std::move(stopTakingInput))
{ }

// Returns false when the description is missing, the write did not run, or the new files could not
// be put in place. Declining the record update still gives true, as the drive has been written by
// then.
bool Transfer::WriteParametersFromTo(int intSource, int intDestination, tDrive &uDestination)
{
    // Without its description nothing of the set would be written, and the record update
    // would put an empty parameter file in place of the project's.
    if (!ReadFile_Driver(intSource)) {
        ShowNoDriverMessage(intSource, kHelpContext);
        return false;
    }
    // Must follow ReadFile_Driver, which leaves every content empty; the other way round the
    // values just loaded would be lost.
    ReadFile_ParametersXX(intSource, false);
    if (!WriteDriveParameters(intSource, intDestination, uDestination))
        return false;
    if (takeDestinationRecord(intDestination, uDestination, false)) {
        tDrive &project = projectRecord(intDestination);
        // A copy, not a reference: it puts the record in memory back when the files cannot be
        // replaced, so that memory and folder still agree on the drive.
        const tDrive kept = project;
        project = uDestination;
        // uDestination may carry another address, so the record is given the one it is stored
        // under.
        project.strAddress = FormatXX(intDestination);
        // The record and the set now written replace every file of the address.
        QStringList stayed;
        if (const QString failed = replaceDriveFiles(intDestination, &stayed); !failed.isEmpty()) {
            project = kept;
            ShowFileNotWrittenMessage(failed, kHelpContext);
            return false;
        }
        // Only a notice: the new files are already in place, so the transfer still counts as done.
        if (!stayed.isEmpty())
            ShowFilesNotDeletedMessage(stayed, kHelpContext);
    }
    return true;
}

// Asks first when source and drive differ in version, model, voltage or current. These are
// compared as exact text, so "2.1" against "2.10" brings up the question. Returns what WriteNow1
// returns.
bool Transfer::WriteDriveParameters(int intSource, int intDestination, const tDrive &uDestination)
{
    const tDrive &source = projectRecord(intSource);
    if (source.strFirmwareVersion != uDestination.strFirmwareVersion
        || source.strType != uDestination.strType
        || source.strNominalVoltage != uDestination.strNominalVoltage
        || source.strNominalCurrent != uDestination.strNominalCurrent) {
        if (!askYesNo(differentCharacteristicsMessage(source, uDestination),
                platform::MessageStyle::Information))
            return false;
    }
    // The write-all engine sees the source's model and values under the destination's
    // address; the destination's project record comes back afterwards.
    const tDrive kept = projectRecord(intDestination);
    // guDrive lends the destination the source's record only for the write. The parameter table
    // copied next is not put back: WriteParametersFromTo afterwards saves the destination's
    // parameter file from it.
    projectRecord(intDestination) = projectRecord(intSource);
    if (intDestination != intSource)
        guParameter[std::size_t(intDestination)] = guParameter[std::size_t(intSource)];
    m_stopTakingInput();
    const bool written = WriteNow1(intSource, intDestination);
    // Runs whether or not the write succeeded. A return added between the lending and this line
    // would leave the source's record under the destination's address.
    projectRecord(intDestination) = kept;
    return written;
}

// Checks, asks, writes and reports, in that order; each return before the write leaves the
// parameters unsent. True means that the write ran, not that every parameter was accepted:
// failures are shown to the user here and do not change the result.
bool Transfer::WriteNow1(int intSource, int intDestination)
{
    // Held to the end of the function, so the link closes on every return, and it is still open
    // while the error list is shown.
    const OpenLink link;
    if (!AtualizaDriverComunicacaoBaseadoPxxx(intSource))
        return false;
    // The check picks its status parameter by the model in the destination's record, which at this
    // point is the source's, lent by WriteDriveParameters.
    if (!IsDriveStatusOk(intDestination))
        return false;
    const QString writeErrors = ConcFileName_WriteErr(intDestination);
    // An older list that stayed would be shown as this write's; nothing is written
    // until it has gone.
    const QFileInfo oldErrors(resolveFileName(writeErrors));
    // exists() follows links and is false for a dangling one, so isSymLink() is asked as well;
    // remove() then deletes the link itself.
    if ((oldErrors.exists() || oldErrors.isSymLink())
        && !QFile::remove(oldErrors.absoluteFilePath())) {
        qCWarning(lcCommunicate) << "could not delete the old write-error file" << writeErrors;
        ShowFileNotWrittenMessage(oldErrors.absoluteFilePath(), kHelpContext);
        return false;
    }

    // Stays true when all contents are valid, and the question is not asked. Otherwise Yes keeps
    // it true, No makes it false and Cancel ends the transfer before anything is written.
    bool always = true;
    if (!TodosParametrosOk(intSource)) {
        const QString question = languageText(texts::NoValidContent) + kCrLf + kCrLf
            + languageText(texts::SendAllQuestion) + kCrLf + kCrLf
            + languageText(texts::WriteAllYes) + kCrLf + languageText(texts::WriteValidNo) + kCrLf
            + languageText(texts::CancelTransfer) + kCrLf;
        using namespace platform::MessageStyle;
        const int answer = ask(question, YesNoCancel | Question);
        if (answer == platform::MessageAnswer::Cancel)
            return false;
        always = answer == platform::MessageAnswer::Yes;
    }
    if (!ActionsBeforeWriting(intSource, intDestination))
        return false;

    showHourglass();
    WriteFailures failures = WriteAllPXXX(intSource, intDestination, always);
    showDefaultPointer();
    // Added to the failures of the main write, so that the reports below cover both: one failure
    // in each gives a count of 2 and no success message.
    failures += ActionsAfterWriting(intSource, intDestination, always);

    // Success only when nothing failed: a failure may have been shown in a box or have
    // found no room in the file.
    if (QFileInfo(writeErrors).isFile())
        showWriteErrors(writeErrors);
    // Shown in addition to the list, which may exist and still lack some entries.
    if (!failures.recorded)
        ShowFileNotWrittenMessage(writeErrors, kHelpContext);
    if (failures.count == 0)
        inform(languageText(texts::ParametersWritten));
    return true;
}

// Returns true only when the record differs and the user agrees to the update. uDestination is
// changed in that case alone; the caller then stores it as the project record.
bool Transfer::takeDestinationRecord(int intDestination, tDrive &uDestination, bool afterConversion)
{
    const tDrive &project = projectRecord(intDestination);
    if (project.strNominalVoltage == uDestination.strNominalVoltage
        && project.strNominalCurrent == uDestination.strNominalCurrent
        && project.strFirmwareVersion == uDestination.strFirmwareVersion)
        return false;
    if (!askYesNo(recordUpdateMessage(intDestination, project, uDestination, afterConversion)))
        return false;
    // These three come from the project, so they survive when the caller overwrites the whole
    // record with uDestination.
    uDestination.strTag = project.strTag;
    uDestination.strCommercialReference = project.strCommercialReference;
    uDestination.strSerialNumber = project.strSerialNumber;
    return true;
}

// Returns false when the user declines the update, a needed description is missing or the
// conversion does not complete. After a completed conversion the result is true, whatever becomes
// of the transfer and the storing.
bool Transfer::WriteConversion(int intSource, int intDestination, tDrive &uDestination)
{
    // A reference, so the new version set further down goes straight into the project record.
    tDrive &source = projectRecord(intSource);
    if (!askYesNo(versionUpdateMessage(intSource, source, uDestination))) {
        inform(languageText(texts::DifferentFirmware));
        RunWaveFileIfPossible(QStringLiteral("Ringout.wav"), true);
        return false;
    }
    m_stopTakingInput();
    const QString logPath = conversionLogPath();
    LogFileClear(logPath);
    const auto log = [&](const QString &message) { LogFileWrite(message, logPath); };
    log(languageText(texts::StartingConversionProject) + MyProject.strName);
    // Reloads every configured address. One without a model is skipped and never listed, so a
    // destination not yet configured passes the check below.
    const QList<int> undescribed = ReadFile_Driver_ParameterXX_AllDrives();
    for (int address : {intSource, intDestination}) {
        // The set to convert, or the record it is written under, has no description.
        if (undescribed.contains(address)) {
            ShowNoDriverMessage(address, kHelpContext);
            log(languageText(texts::NotConvertedTransfer));
            return false;
        }
    }
    log(languageText(texts::StartingDriveUpdate) + FormatXX(intSource));
    log(languageText(texts::SourceVersionLog) + source.strFirmwareVersion + QStringLiteral(", ")
        + languageText(texts::DestinationVersionLog) + uDestination.strFirmwareVersion);

    if (!Conversao(intSource, versionKey(source.strFirmwareVersion),
            versionKey(uDestination.strFirmwareVersion))) {
        // Declined, or a driver on the way missing (the user has been told): the set keeps
        // its version, so it is neither labelled with the new one nor written or stored.
        log(languageText(texts::NotConvertedTransfer));
        return false;
    }
    // Must come before the transfer: WriteDriveParameters compares this version with the drive's.
    // With a set converted from 1.0 to 2.0, both now read 2.0 and the version no longer raises its
    // question.
    source.strFirmwareVersion = uDestination.strFirmwareVersion;
    // On this model the table's parameter 23 is given the same version, so that table and record
    // agree.
    if (source.strType == model::KVX09)
        guParameter[std::size_t(intSource)].strContent[23] = uDestination.strFirmwareVersion;
    const QString finished = languageText(texts::DriveUpdateOf) + FormatXX(intSource)
        + languageText(texts::WasFinishedTransfer);
    log(finished);
    inform(finished);

    if (askYesNo(languageText(texts::TransferQuestion))) {
        log(languageText(texts::Transferring) + FormatXX(intDestination));
        // A transfer that did not run only leaves out this log line; the converted set can still
        // be stored below.
        if (WriteParametersAfterConv(intSource, intDestination, uDestination))
            log(languageText(texts::TransferFinished));
    }

    using namespace platform::MessageStyle;
    // Discarding takes two deliberate answers, No and then Yes. Yes to the first question keeps
    // the changes without asking the second, and so does No followed by No, the second question's
    // default.
    const bool keep = ask(languageText(texts::SaveChangesTransfer), YesNo | Question)
            != platform::MessageAnswer::No
        || ask(languageText(texts::DiscardChangesTransfer), YesNo | Question | DefaultButton2)
            != platform::MessageAnswer::Yes;
    if (keep) {
        SalvaAlteracoes(intSource, intDestination, blnDestinationRecordChanged);
    } else {
        inform(languageText(texts::ChangesDiscardedTransfer));
        log(languageText(texts::ChangesDiscardedTransfer));
    }
    return true;
}

// Changes the destination record in memory only. Unlike WriteParametersFromTo it replaces no
// files; the flag tells SalvaAlteracoes that the record changed, if the user chooses to keep the
// changes.
bool Transfer::WriteParametersAfterConv(int intSource, int intDestination, tDrive &uDestination)
{
    if (!WriteDriveParameters(intSource, intDestination, uDestination))
        return false;
    if (takeDestinationRecord(intDestination, uDestination, true)) {
        tDrive &project = projectRecord(intDestination);
        project = uDestination;
        project.strAddress = FormatXX(intDestination);
        blnDestinationRecordChanged = true;
    }
    return true;
}

// Loads description and values for each address that has a model and returns the addresses whose
// description could not be read. The caller decides whether those matter, so one missing
// description does not stop the loop.
QList<int> Transfer::ReadFile_Driver_ParameterXX_AllDrives()
{
    QList<int> undescribed;
    LumenoClass progress;
    progress.ShowLumenoWindow();
    progress.InitLumeno(0, kLastDriveAddress, languageText(texts::Loading));
    progress.ShowCurrentPosition(0);
    for (int address = kFirstDriveAddress; address <= kLastDriveAddress; ++address) {
        if (!projectRecord(address).strType.isEmpty()) {
            if (!ReadFile_Driver(address))
                undescribed << address;
            // After the description, for the same reason as in WriteParametersFromTo.
            ReadFile_ParametersXX(address, false);
        }
        // Outside the test, so that the bar also advances over unconfigured addresses and reaches
        // its end.
        progress.ShowCurrentPosition(address);
    }
    progress.UnloadLumeno();
    return undescribed;
}
