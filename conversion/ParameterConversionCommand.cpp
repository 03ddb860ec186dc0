#include "conversion/ParameterConversionCommand.h"

#include "auxwindows/lumeno/LumenoClass.h"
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
#include "drivecomm/DriverReader.h"
#include "drivecomm/ParameterFile.h"
#include "platform/MessageBox.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <exception>
#include <memory>

namespace {

constexpr int kHelpContext = 75;

// Texts of the main program's table.
constexpr int kAlreadyExists = 1046;
constexpr int kSaveProjectAs = 1052;
constexpr int kTypeCaption = 1145;
constexpr int kFirmwareCaption = 1146;
constexpr int kVoltageCaption = 1147;
constexpr int kCurrentCaption = 1148;

// The command's own texts.
constexpr int kSaveChanges = 1296;
constexpr int kDiscardChanges = 1297;
constexpr int kChangesDiscarded = 1298;
constexpr int kChooseNewName = 1299;
constexpr int kUpdatedSuffix = 1300;
constexpr int kCreatingProject = 1301;
constexpr int kFolderNotCreated = 1303;
constexpr int kSavingDrive = 1304;
constexpr int kCopyingFile = 1305;
constexpr int kCopyTo = 1306;
constexpr int kProjectStored = 1307;
constexpr int kUpdateQuestion = 1308;
constexpr int kStartingConversion = 1309;
constexpr int kStartingDrive = 1311;
constexpr int kChooseVersionMessage = 1312;
constexpr int kChooseVersionTitle = 1313;
constexpr int kDestinationVersion = 1314;
constexpr int kSourceVersion = 1315;
constexpr int kNoUpdateNeeded = 1316;
constexpr int kDrive = 1317;
constexpr int kParameterFileFound = 1318;
constexpr int kParameterFileNotFound = 1319;
constexpr int kDriveUpdating = 1320;
constexpr int kWasFinished = 1321;
constexpr int kOriginalNotOverwritten = 1322;
constexpr int kFrom = 1323;
constexpr int kTo = 1324;
constexpr int kLoading = 1325;
constexpr int kNotConverted = 1326;
constexpr int kNotAProject = 1327;
constexpr int kOpenedAgain = 1328;
constexpr int kFileNotWritten = 1329;
constexpr int kNoDriver = 1330;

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
    const QStringList lines{languageText(kChooseVersionMessage) + FormatXX(address), QString(),
        languageText(kFrom), languageText(kTypeCaption) + drive.strType,
        languageText(kVoltageCaption) + drive.strNominalVoltage,
        languageText(kCurrentCaption) + drive.strNominalCurrent,
        languageText(kFirmwareCaption) + drive.strFirmwareVersion, QString(), languageText(kTo),
        languageText(kTypeCaption) + drive.strType,
        languageText(kVoltageCaption) + drive.strNominalVoltage,
        languageText(kCurrentCaption) + drive.strNominalCurrent};
    return lines.join(kCrLf);
}

ProjectConversionHost::ChoiceResult chooseVersion(ProjectConversionHost &host, int address)
{
    const tDrive &drive = guDrive[std::size_t(address)];
    ProjectConversionHost::Choice choice;
    choice.helpContext = kHelpContext;
    choice.title = languageText(kChooseVersionTitle);
    choice.label = languageText(kFirmwareCaption);
    choice.message = versionQuestion(address);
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
    tDrive &drive = guDrive[std::size_t(address)];
    const QString xx = FormatXX(address);
    logConversion(languageText(kStartingDrive) + xx);
    logConversion(languageText(kSourceVersion) + drive.strFirmwareVersion + QStringLiteral(", ")
        + languageText(kDestinationVersion) + chosen);
    const QString source = versionKey(drive.strFirmwareVersion);
    const QString destination = versionKey(chosen);
    if (source == destination) {
        logConversion(languageText(kNoUpdateNeeded));
        drive.strFirmwareVersion = chosen;
        return;
    }

    showHourglass();
    if (host.ParameterFileExists(address)) {
        logConversion(languageText(kDrive) + xx + languageText(kParameterFileFound));
        if (!Conversao(address, source, destination)) {
            // Declined or impossible: the set keeps its version, so it is not labelled
            // with the new one, and the drive is stored as it was.
            showDefaultPointer();
            logConversion(languageText(kNotConverted) + drive.strFirmwareVersion);
            return;
        }
        guParameter[std::size_t(address)].strContent[23] = chosen;
    } else {
        logConversion(languageText(kDrive) + xx + languageText(kParameterFileNotFound));
    }
    showDefaultPointer();
    drive.strFirmwareVersion = chosen;
    const QString finished = languageText(kDriveUpdating) + xx + languageText(kWasFinished);
    logConversion(finished);
    ask(finished, platform::MessageStyle::Information);
}

// --- Storing -------------------------------------------------------------------------------

ProjectStoreTexts storeTexts()
{
    using namespace platform::MessageStyle;
    ProjectStoreTexts texts;
    texts.chooseNewName = languageText(kChooseNewName);
    texts.saveProjectAs = languageText(kSaveProjectAs);
    texts.updatedSuffix = languageText(kUpdatedSuffix);
    texts.discardChanges = languageText(kDiscardChanges);
    texts.alreadyExists = languageText(kAlreadyExists);
    texts.originalNotOverwritten = languageText(kOriginalNotOverwritten);
    texts.notAProject = languageText(kNotAProject);
    texts.creatingProject = languageText(kCreatingProject);
    texts.folderNotCreated = languageText(kFolderNotCreated);
    texts.savingDrive = languageText(kSavingDrive);
    texts.copyingFile = languageText(kCopyingFile);
    texts.copyTo = languageText(kCopyTo);
    texts.projectStored = languageText(kProjectStored);
    texts.inputHelpContext = kHelpContext;
    texts.discardStyle = YesNo | Exclamation | DefaultButton2;
    texts.originalHelpContext = kHelpContext;
    return texts;
}

// A failure once the new project's files are begun: what was written is taken away
// again and the project that was open is opened again, so the user is left with a
// consistent project.
void storeFailed(ProjectConversionHost &host, const ProjectStoreOutcome &outcome,
    const QString &oldName, const QString &logPath)
{
    showDefaultPointer();
    const QString failure
        = languageText(kFileNotWritten) + QDir::toNativeSeparators(outcome.failedPath);
    const QString openedAgain = languageText(kOpenedAgain) + oldName;
    LogFileWrite(failure + u' ' + openedAgain, logPath); // the log keeps one line per message
    ask(failure + kCrLf + openedAgain, platform::MessageStyle::Exclamation);
    for (const QString &file : outcome.written)
        QFile::remove(file);
    if (!outcome.createdFolder.isEmpty() && isProjectFolder(outcome.createdFolder))
        QDir().rmdir(outcome.createdFolder); // only when it is empty again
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
    if (ask(languageText(kUpdateQuestion), YesNo | Question, kHelpContext)
        != platform::MessageAnswer::Yes)
        return;

    showHourglass();
    std::optional<int> withoutDriver;
    {
        LumenoClass progress;
        progress.ShowLumenoWindow();
        progress.InitLumeno(0, 30, languageText(kLoading));
        progress.ShowCurrentPosition(0);
        for (int address = 1; address <= 30; ++address) {
            if (isConfigured(address)) {
                if (!ReadFile_Driver(address) && !withoutDriver)
                    withoutDriver = address;
                ReadFile_ParametersXX(address, false);
            }
            progress.ShowCurrentPosition(address);
        }
        progress.UnloadLumeno();
    }
    showDefaultPointer();
    if (withoutDriver) {
        // Its parameter set could not be stored again without its description.
        ask(languageText(kNoDriver) + FormatXX(*withoutDriver), Exclamation);
        return;
    }

    const QString logPath = conversionLogPath();
    LogFileClear(logPath);
    logConversion(languageText(kStartingConversion) + MyProject.strName);

    for (int address = 1; address <= 30; ++address) {
        if (guDrive[std::size_t(address)].strType != u"KVX-09")
            continue;
        const ProjectConversionHost::ChoiceResult choice = chooseVersion(host, address);
        if (!choice.ok || choice.selection.isEmpty())
            continue;
        convertDrive(host, address, choice.selection);
    }

    ArmazenarAlteracoes(host);
}

void ArmazenarAlteracoes(ProjectConversionHost &host)
{
    const QString oldName = MyProject.strName;
    const QString logPath = conversionLogPath();
    bool started = false;
    try {
        const ProjectStoreTexts texts = storeTexts();
        using namespace platform::MessageStyle;
        const auto discarded = [&] {
            ask(languageText(kChangesDiscarded), Information);
            LogFileWrite(languageText(kChangesDiscarded), logPath);
            host.OpenProject(oldName);
        };
        if (ask(languageText(kSaveChanges), YesNo | Question, kHelpContext)
                != platform::MessageAnswer::Yes
            && ask(languageText(kDiscardChanges), YesNo | Exclamation | DefaultButton2)
                == platform::MessageAnswer::Yes)
            return discarded();
        const std::optional<QString> name = askNewProjectName(host, texts);
        if (!name)
            return discarded();
        started = true;
        const ProjectStoreOutcome outcome = storeProjectAs(host, texts, *name, logPath);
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
        showDefaultPointer();
        if (started)
            host.OpenProject(oldName);
    }
}
