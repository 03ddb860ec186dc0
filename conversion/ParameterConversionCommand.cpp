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

constexpr int kFolderAttempts = 6;
constexpr int kCopiedExtensions = 4;
constexpr const char *kCopied[kCopiedExtensions] = {".app", ".mot", ".rer", ".wer"};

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
    logConversion(languageText(texts::ConversionStartingDrive) + xx);
    logConversion(languageText(texts::ConversionSourceVersion) + drive.strFirmwareVersion
        + QStringLiteral(", ") + languageText(texts::ConversionDestinationVersion) + chosen);
    const QString source = versionKey(drive.strFirmwareVersion);
    const QString destination = versionKey(chosen);
    if (source == destination) {
        logConversion(languageText(texts::ConversionNoUpdateNeeded));
        drive.strFirmwareVersion = chosen;
        return;
    }

    showHourglass();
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
        guParameter[std::size_t(address)].strContent[23] = chosen;
    } else {
        logConversion(languageText(texts::ConversionDrive) + xx
            + languageText(texts::ConversionParameterFileNotFound));
    }
    showDefaultPointer();
    drive.strFirmwareVersion = chosen;
    const QString finished = languageText(texts::ConversionDriveUpdating) + xx
        + languageText(texts::ConversionWasFinished);
    logConversion(finished);
    ask(finished, platform::MessageStyle::Information);
}

// --- Storing -------------------------------------------------------------------------------

QString canonicalFolder(const QString &folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(folder) : canonical;
}

bool sameFolder(const QString &a, const QString &b)
{
    return canonicalFolder(a).compare(canonicalFolder(b), Qt::CaseInsensitive) == 0;
}

// A project folder whose files may be replaced: a direct child of the Projects folder, also
// once links are resolved, that holds a project main file.
bool isReplaceableProject(const QString &folder)
{
    if (!isProjectFolder(folder) || !FolderExists(folder))
        return false;
    const QString parent = QFileInfo(canonicalFolder(folder)).path();
    if (!sameFolder(parent, MyTarvenhold.strProjects))
        return false;
    return FileExists(resolveFileName(folder + QStringLiteral("/Project.qtp")));
}

// The folder's files, by absolute path; sub-folders stay.
bool deleteFolderFiles(const QString &folder)
{
    const QDir dir(folder);
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    if (files.isEmpty())
        return true;
    if (!isReplaceableProject(folder)) {
        qCWarning(lcConversion) << "refused to empty" << folder;
        return false;
    }
    for (const QFileInfo &file : files) {
        if (!QFile::remove(file.absoluteFilePath())) {
            qCWarning(lcConversion) << "could not delete" << file.absoluteFilePath();
            return false;
        }
    }
    return true;
}

bool copyFile(const QString &source, const QString &destination)
{
    if (QFileInfo::exists(destination) && !QFile::remove(destination))
        return false;
    return QFile::copy(source, destination);
}

// One storing of the converted project under a new name.
class ProjectStore
{
public:
    ProjectStore(ProjectConversionHost &host, const QString &logPath)
        : m_host(host)
        , m_log(logPath)
        , m_oldName(MyProject.strName)
        , m_oldFolder(MyProject.strFolder)
    { }

    void log(const QString &message) const { LogFileWrite(message, m_log); }
    const QString &oldName() const { return m_oldName; }
    bool started() const { return m_started; }

    // Asks for the new name until one is accepted; nothing when the user discards.
    std::optional<QString> askName()
    {
        using namespace platform::MessageStyle;
        for (;;) {
            const QString name = m_host.InputBox(languageText(texts::ConversionChooseNewName),
                languageText(texts::SaveAsTitle),
                m_oldName + languageText(texts::ConversionUpdatedSuffix), kHelpContext);
            if (name.isEmpty()) {
                if (ask(languageText(texts::ConversionDiscardChanges),
                        YesNo | Exclamation | DefaultButton2)
                    == platform::MessageAnswer::Yes)
                    return std::nullopt;
                continue;
            }
            if (!ValidateFileName(name))
                continue;
            const QString folder = resolveFileName(ConcFileName_ProjectFolder(name));
            if (!QFileInfo::exists(folder))
                return name;
            if (ask(name + languageText(texts::ExistsContinue), YesNo | Question)
                != platform::MessageAnswer::Yes)
                continue;
            if (sameFolder(folder, m_oldFolder)) {
                ask(languageText(texts::ConversionOriginalNotOverwritten), Information,
                    kHelpContext);
                continue;
            }
            if (!isReplaceableProject(folder)) {
                ask(name + languageText(texts::ConversionNotAProject), Exclamation);
                continue;
            }
            return QFileInfo(folder).fileName(); // the existing folder as it is spelt
        }
    }

    void store(const QString &name)
    {
        showHourglass();
        std::array<bool, kDriveTableSize> hadParameterFile{};
        for (int address = kFirstDriveAddress; address <= kLastDriveAddress; ++address)
            hadParameterFile[std::size_t(address)]
                = FileExists(resolveFileName(ConcFileName_XX_par(address)));
        log(languageText(texts::ConversionCreatingProject) + name);

        m_started = true;
        m_host.SetCurrentProject(name);
        const QString folder = MyProject.strFolder;
        const bool existed = FolderExists(folder);
        for (int attempt = 0; attempt < kFolderAttempts && !FolderExists(folder); ++attempt) {
            if (!isProjectFolder(folder) || !CreateFolder(folder))
                WaitForEventsToFinish(20);
        }
        if (!FolderExists(folder)) {
            const QString text = languageText(texts::ConversionFolderNotCreated)
                + QDir::toNativeSeparators(folder);
            ask(text, platform::MessageStyle::Exclamation);
            showDefaultPointer();
            log(text);
            m_host.OpenProject(m_oldName);
            return;
        }
        m_createdFolder = existed ? QString() : folder;
        if (!deleteFolderFiles(folder))
            return fail(folder);

        m_host.WriteMainFileHeader();
        if (!FileExists(MyProject.strMainFile))
            return fail(MyProject.strMainFile);
        m_written << MyProject.strMainFile;
        for (int address = kFirstDriveAddress; address <= kLastDriveAddress; ++address) {
            if (!isConfigured(address))
                continue;
            log(languageText(texts::ConversionSavingDrive) + QString::number(address));
            tDrive record = guDrive[std::size_t(address)];
            record.strAddress = FormatXX(address);
            if (!File_WriteDrive(record))
                return fail(ConcFileName_XX(address));
            m_written << ConcFileName_XX(address);
            if (hadParameterFile[std::size_t(address)]) {
                const QString path = ConcFileName_XX_par(address);
                if (!SalvaParametrosNoArquivoPAR(path, address))
                    return fail(path);
                m_written << path;
            }
        }
        for (const char *extension : kCopied) {
            const QStringList files = GetFolderFiles(m_oldFolder, QLatin1String(extension), true);
            for (const QString &source : files) {
                const QString destination
                    = folder + u'/' + GetBaseName(source) + QLatin1String(extension);
                if (!copyFile(source, destination))
                    return fail(destination);
                m_written << destination;
                log(languageText(texts::ConversionCopyingFile) + QDir::toNativeSeparators(source)
                    + languageText(texts::ConversionCopyTo)
                    + QDir::toNativeSeparators(destination));
            }
        }
        log(languageText(texts::ConversionProjectStored) + name);
        showDefaultPointer();
        m_host.OpenProject(name);
    }

    // A failure once the new project's files are begun: what was written is taken away
    // again and the project that was open is opened again, so the user is left with a
    // consistent project.
    void fail(const QString &path)
    {
        showDefaultPointer();
        const QString failure
            = languageText(texts::ConversionFileNotWritten) + QDir::toNativeSeparators(path);
        const QString openedAgain = languageText(texts::ConversionOpenedAgain) + m_oldName;
        log(failure + u' ' + openedAgain); // the log keeps one line per message
        ask(failure + kCrLf + openedAgain, platform::MessageStyle::Exclamation);
        for (const QString &file : std::as_const(m_written))
            QFile::remove(file);
        if (!m_createdFolder.isEmpty() && isProjectFolder(m_createdFolder))
            QDir().rmdir(m_createdFolder); // only when it is empty again
        m_host.OpenProject(m_oldName);
    }

private:
    ProjectConversionHost &m_host;
    QString m_log;
    QString m_oldName;
    QString m_oldFolder;
    QStringList m_written;
    QString m_createdFolder;
    bool m_started = false;
};

} // namespace

void ConvertProjectParameters(ProjectConversionHost &host)
{
    if (MyProject.strMainFile.isEmpty() || MyProject.strFolder.isEmpty()) {
        qCWarning(lcConversion) << "project conversion without an open project";
        return;
    }
    using namespace platform::MessageStyle;
    if (ask(languageText(texts::ConversionQuestion), YesNo | Question, kHelpContext)
        != platform::MessageAnswer::Yes)
        return;

    showHourglass();
    std::optional<int> withoutDriver;
    {
        LumenoClass progress;
        progress.ShowLumenoWindow();
        progress.InitLumeno(0, kLastDriveAddress, languageText(texts::ConversionLoading));
        progress.ShowCurrentPosition(0);
        for (int address = kFirstDriveAddress; address <= kLastDriveAddress; ++address) {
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
        ask(languageText(texts::ConversionNoDriver) + FormatXX(*withoutDriver), Exclamation);
        return;
    }

    const QString logPath = conversionLogPath();
    LogFileClear(logPath);
    logConversion(languageText(texts::ConversionStarting) + MyProject.strName);

    for (int address = kFirstDriveAddress; address <= kLastDriveAddress; ++address) {
        if (guDrive[std::size_t(address)].strType != model::KVX09)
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
    std::unique_ptr<ProjectStore> store;
    try {
        store = std::make_unique<ProjectStore>(host, conversionLogPath());
        using namespace platform::MessageStyle;
        if (ask(languageText(texts::ConversionSaveChanges), YesNo | Question, kHelpContext)
                != platform::MessageAnswer::Yes
            && ask(languageText(texts::ConversionDiscardChanges),
                   YesNo | Exclamation | DefaultButton2)
                == platform::MessageAnswer::Yes) {
            ask(languageText(texts::ConversionChangesDiscarded), Information);
            store->log(languageText(texts::ConversionChangesDiscarded));
            host.OpenProject(store->oldName());
            return;
        }
        const std::optional<QString> name = store->askName();
        if (!name) {
            ask(languageText(texts::ConversionChangesDiscarded), Information);
            store->log(languageText(texts::ConversionChangesDiscarded));
            host.OpenProject(store->oldName());
            return;
        }
        store->store(*name);
    } catch (const std::exception &error) {
        EscreveArquivoLogTarvenhold(QStringLiteral("ArmazenarAlteracoes"),
            RunTimeError::fromException(error, QStringLiteral("Tarvenhold")));
        showDefaultPointer();
        if (store && store->started())
            host.OpenProject(store->oldName());
    }
}
