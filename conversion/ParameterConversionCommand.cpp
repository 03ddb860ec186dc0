/*
 * Runs the conversion of a whole project, from the first question to the stored copy.
 * ConvertProjectParameters loads the configured drives, lets the user choose a version for each
 * KVX-09, converts them one by one through convertDrive and hands over to ArmazenarAlteracoes.
 * That function stores the project under a new name or backs out. Until then the results stay in
 * guDrive and guParameter. Every way back consists of opening the old project again, which is why
 * its name and log path are kept from before the storing.
 */
#include "conversion/ParameterConversionCommand.h"

#include "auxwindows/lumeno/LumenoClass.h"
#include "common/DriveModels.h"
#include "common/ErrorLog.h"
#include "common/Files.h"
#include "common/Formatting.h"
#include "common/Lists.h"
#include "common/Messages.h"
#include "common/MousePointer.h"
#include "common/Paths.h"
#include "common/Records.h"
#include "common/Settings.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"
#include "conversion/ConversionLog.h"
#include "conversion/ConversionLogging.h"
#include "conversion/ParameterConversion.h"
#include "conversion/ParameterFileWriter.h"
#include "conversion/texts/CommandTextIds.h"
#include "drivecomm/DriverReader.h"
#include "drivecomm/ParameterFile.h"
#include "main/TextIds.h"
#include "platform/MessageBox.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <exception>
#include <memory>

namespace {

constexpr int kHelpContext = 75;

const QString kCrLf = QStringLiteral("\r\n");

int ask(const QString &text, int style, std::optional<int> context = std::nullopt)
{
    return QDMsg(text, style, currentHelpFile(), context);
}

bool isConfigured(int address)
{
    return !guDrive[std::size_t(address)].strType.isEmpty();
}

// The message of the version question for one drive.
QString versionQuestion(int address)
{
    const tDrive &drive = guDrive[std::size_t(address)];
    // The second block repeats type, voltage and current but ends without a firmware version,
    // because that is what the user is about to choose.
    const QStringList lines{languageText(texts::ConversionChooseVersion) + FormatXX(address),
        QString(), languageText(texts::ConversionFrom),
        languageText(texts::TypeLabel) + drive.strType,
        languageText(texts::NominalVoltageLabel) + drive.strNominalVoltage,
        languageText(texts::NominalCurrentLabel) + drive.strNominalCurrent,
        languageText(texts::FirmwareVersionLabel) + drive.strFirmwareVersion, QString(),
        languageText(texts::ConversionTo), languageText(texts::TypeLabel) + drive.strType,
        languageText(texts::NominalVoltageLabel) + drive.strNominalVoltage,
        languageText(texts::NominalCurrentLabel) + drive.strNominalCurrent};
    return lines.join(kCrLf);
}

ProjectConversionHost::ChoiceResult chooseVersion(ProjectConversionHost &host, int address)
{
    const tDrive &drive = guDrive[std::size_t(address)];
    ProjectConversionHost::Choice choice;
    choice.helpContext = kHelpContext;
    choice.title = languageText(texts::ConversionChooseVersionTitle);
    choice.label = languageText(texts::FirmwareVersionLabel);
    choice.message = versionQuestion(address);
    // This box is never shown; it serves to collect the version texts and the position of the
    // current one, which the host then offers in its own list.
    QComboBox versions;
    LoadComboBoxWithFirmwareVersion(
        &versions, ExtractCharacter(drive.strType, QStringLiteral("-")));
    for (int k = 0; k < versions.count(); ++k)
        choice.items << versions.itemText(k);
    choice.selected = FindIndexInCombobox(&versions, drive.strFirmwareVersion);
    return host.chooseFromList(choice);
}

// Converts one KVX-09 drive to the chosen version; logs every step.
void convertDrive(ProjectConversionHost &host, int address, const QString &chosen)
{
    // A reference to the record itself, so after a failed Conversao it shows the restored version,
    // which the log line there relies on.
    tDrive &drive = guDrive[std::size_t(address)];
    const QString xx = FormatXX(address);
    logConversion(languageText(texts::ConversionStartingDrive) + xx);
    logConversion(languageText(texts::ConversionSourceVersion) + drive.strFirmwareVersion
        + QStringLiteral(", ") + languageText(texts::ConversionDestinationVersion) + chosen);
    const QString source = versionKey(drive.strFirmwareVersion);
    const QString destination = versionKey(chosen);
    // Keys are compared, not full versions: going from "2.60" to "2.61" only relabels the record
    // and leaves the parameter set alone.
    if (source == destination) {
        logConversion(languageText(texts::ConversionNoUpdateNeeded));
        drive.strFirmwareVersion = chosen;
        return;
    }

    showHourglass();
    // A drive without a parameter file has no contents to convert; it just takes the new version.
    if (host.ParameterFileExists(address)) {
        logConversion(languageText(texts::ConversionDrive) + xx
            + languageText(texts::ConversionParameterFileFound));
        if (!Conversao(address, source, destination)) {
            // Declined or impossible: the set keeps its version, so it is not labelled
            // with the new one, and the drive is stored as it was.
            showDefaultPointer();
            logConversion(
                languageText(texts::ConversionDriveNotConverted) + drive.strFirmwareVersion);
            return;
        }
        // The transfer puts the old content of P023 back over the new factory text, so the chosen
        // version has to be written after Conversao.
        guParameter[std::size_t(address)].strContent[23] = chosen;
    } else {
        logConversion(languageText(texts::ConversionDrive) + xx
            + languageText(texts::ConversionParameterFileNotFound));
    }
    showDefaultPointer();
    // Conversao leaves the key and "0" in the record, such as "2.60" when "2.61" was chosen; the
    // full text replaces it.
    drive.strFirmwareVersion = chosen;
    const QString finished = languageText(texts::ConversionDriveUpdating) + xx
        + languageText(texts::ConversionWasFinished);
    logConversion(finished);
    ask(finished, platform::MessageStyle::Information);
}

// --- Storing -------------------------------------------------------------------------------

ProjectStoreTexts storeTexts()
{
    using namespace platform::MessageStyle;
    ProjectStoreTexts store;
    store.chooseNewName = languageText(texts::ConversionChooseNewName);
    store.saveProjectAs = languageText(texts::SaveAsTitle);
    store.updatedSuffix = languageText(texts::ConversionUpdatedSuffix);
    store.discardChanges = languageText(texts::ConversionDiscardChanges);
    store.alreadyExists = languageText(texts::ExistsContinue);
    store.originalNotOverwritten = languageText(texts::ConversionOriginalNotOverwritten);
    store.notAProject = languageText(texts::ConversionNotAProject);
    store.creatingProject = languageText(texts::ConversionCreatingProject);
    store.folderNotCreated = languageText(texts::ConversionFolderNotCreated);
    store.savingDrive = languageText(texts::ConversionSavingDrive);
    store.copyingFile = languageText(texts::ConversionCopyingFile);
    store.copyTo = languageText(texts::ConversionCopyTo);
    store.projectStored = languageText(texts::ConversionProjectStored);
    store.inputHelpContext = kHelpContext;
    // The second button, No, is the default, so pressing Enter by habit does not discard the
    // changes.
    store.discardStyle = YesNo | Exclamation | DefaultButton2;
    store.originalHelpContext = kHelpContext;
    return store;
}

// A failure once the new project's files are begun: the project that was open is opened
// again, and the user learns whether the target was left marked incomplete.
void storeFailed(ProjectConversionHost &host, const ProjectStoreOutcome &outcome,
    const QString &oldName, const QString &logPath)
{
    showDefaultPointer();
    QStringList lines{languageText(texts::ConversionFileNotWritten)
            + QDir::toNativeSeparators(outcome.failedPath),
        languageText(texts::ConversionOpenedAgain) + oldName};
    // The folder is read from MyProject, so the lines must be built before OpenProject below
    // brings the old project back.
    if (outcome.targetMarked)
        lines << languageText(texts::ConversionTargetMarked)
                + QDir::toNativeSeparators(MyProject.strFolder);
    LogFileWrite(lines.join(u' '), logPath); // the log keeps one line per message
    ask(lines.join(kCrLf), platform::MessageStyle::Exclamation);
    host.OpenProject(oldName);
}

} // namespace

void ConvertProjectParameters(ProjectConversionHost &host)
{
    if (MyProject.strMainFile.isEmpty() || MyProject.strFolder.isEmpty()) {
        qCWarning(lcConversion) << "project conversion without an open project";
        return;
    }
    using namespace platform::MessageStyle;
    // Nothing has been loaded or logged yet, so a refusal can simply return.
    if (ask(languageText(texts::ConversionQuestion), YesNo | Question, kHelpContext)
        != platform::MessageAnswer::Yes)
        return;

    showHourglass();
    // Keeps the first address whose driver is missing; the loop still goes through the remaining
    // drives.
    std::optional<int> withoutDriver;
    {
        // The block ends the progress window's life before the message about a missing driver can
        // appear.
        LumenoClass progress;
        progress.ShowLumenoWindow();
        progress.InitLumeno(0, kLastDriveAddress, languageText(texts::ConversionLoading));
        progress.ShowCurrentPosition(0);
        for (int address = kFirstDriveAddress; address <= kLastDriveAddress; ++address) {
            if (isConfigured(address)) {
                // ReadFile_Driver stands first in the condition so that it runs for every
                // configured drive, even after one has failed.
                if (!ReadFile_Driver(address) && !withoutDriver)
                    withoutDriver = address;
                // Comes after the driver, because Conversao expects the description of the current
                // version together with the contents.
                ReadFile_ParametersXX(address, false);
            }
            progress.ShowCurrentPosition(address);
        }
        progress.UnloadLumeno();
    }
    showDefaultPointer();
    if (withoutDriver) {
        // Its parameter set could not be stored again without its description.
        ask(languageText(texts::ConversionNoDriver) + FormatXX(*withoutDriver), Exclamation);
        return;
    }

    const QString logPath = conversionLogPath();
    // Emptied only once all drivers are loaded, so a run that stops earlier leaves the previous
    // log in place.
    LogFileClear(logPath);
    logConversion(languageText(texts::ConversionStarting) + MyProject.strName);

    for (int address = kFirstDriveAddress; address <= kLastDriveAddress; ++address) {
        // The other types were loaded as well because the whole project is stored, but they are
        // not converted.
        if (guDrive[std::size_t(address)].strType != model::KVX09)
            continue;
        const ProjectConversionHost::ChoiceResult choice = chooseVersion(host, address);
        // Cancelling the choice skips this drive only; the next one is still offered.
        if (!choice.ok || choice.selection.isEmpty())
            continue;
        convertDrive(host, address, choice.selection);
    }

    ArmazenarAlteracoes(host);
}

void ArmazenarAlteracoes(ProjectConversionHost &host)
{
    // Name and log path are taken before storing, when MyProject still describes the old project.
    // Later messages therefore reach the old project's log even if MyProject has changed by then.
    const QString oldName = MyProject.strName;
    const QString logPath = conversionLogPath();
    // Tells the exception handler whether storing had begun; only then does it open the old
    // project again.
    bool started = false;
    try {
        using namespace platform::MessageStyle;
        // Until the old project is opened again, the drive records and tables still hold the
        // converted contents.
        const auto discarded = [&] {
            ask(languageText(texts::ConversionChangesDiscarded), Information);
            LogFileWrite(languageText(texts::ConversionChangesDiscarded), logPath);
            host.OpenProject(oldName);
        };
        // Discarding takes a No to saving and then a Yes to discarding. A No to both questions
        // goes on to the name question, as if the user had chosen to save.
        if (ask(languageText(texts::ConversionSaveChanges), YesNo | Question, kHelpContext)
                != platform::MessageAnswer::Yes
            && ask(languageText(texts::ConversionDiscardChanges),
                   YesNo | Exclamation | DefaultButton2)
                == platform::MessageAnswer::Yes)
            return discarded();
        const ProjectStoreTexts store = storeTexts();
        const std::optional<QString> name = askNewProjectName(host, store);
        // Giving no name counts as discarding, without a further question at this point.
        if (!name)
            return discarded();
        started = true;
        const ProjectStoreOutcome outcome = storeProjectAs(host, store, *name, logPath);
        // Each result ends with an open project: the new one after success, the old one otherwise.
        // For Failed, storeFailed opens it after telling the user.
        switch (outcome.result) {
        case ProjectStoreOutcome::Result::Stored:
            host.OpenProject(*name);
            break;
        case ProjectStoreOutcome::Result::FolderNotCreated:
            host.OpenProject(oldName);
            break;
        case ProjectStoreOutcome::Result::Failed:
            storeFailed(host, outcome, oldName, logPath);
            break;
        }
    } catch (const std::exception &error) {
        EscreveArquivoLogTarvenhold(QStringLiteral("ArmazenarAlteracoes"),
            RunTimeError::fromException(error, QStringLiteral("Tarvenhold")));
        // The exception may have come while the hourglass was showing.
        showDefaultPointer();
        if (started)
            host.OpenProject(oldName);
    }
}
