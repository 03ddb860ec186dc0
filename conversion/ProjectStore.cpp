#include "conversion/ProjectStore.h"

#include "common/Files.h"
#include "common/Formatting.h"
#include "common/Messages.h"
#include "common/MousePointer.h"
#include "common/Paths.h"
#include "common/Records.h"
#include "common/Settings.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"
#include "conversion/ConversionLog.h"
#include "conversion/ConversionLogging.h"
#include "conversion/ParameterFileWriter.h"
#include "platform/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>

namespace {

constexpr int kFolderAttempts = 6;
constexpr const char *kCopied[] = {".app", ".mot", ".rer", ".wer"};

int ask(const QString &text, int style, std::optional<int> context)
{
    return QDMsg(text, style, currentHelpFile(), context);
}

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

} // namespace

std::optional<QString> askNewProjectName(ProjectStoreHost &host, const ProjectStoreTexts &texts)
{
    using namespace platform::MessageStyle;
    const QString openName = MyProject.strName;
    const QString openFolder = MyProject.strFolder;
    for (;;) {
        const QString name = host.InputBox(texts.chooseNewName, texts.saveProjectAs,
            openName + texts.updatedSuffix, texts.inputHelpContext);
        if (name.isEmpty()) {
            if (ask(texts.discardChanges, texts.discardStyle, texts.boxHelpContext)
                == platform::MessageAnswer::Yes)
                return std::nullopt;
            continue;
        }
        if (!ValidateFileName(name))
            continue;
        const QString folder = resolveFileName(ConcFileName_ProjectFolder(name));
        if (!QFileInfo::exists(folder))
            return name;
        if (ask(name + texts.alreadyExists, YesNo | Question, texts.boxHelpContext)
            != platform::MessageAnswer::Yes)
            continue;
        if (sameFolder(folder, openFolder)) {
            ask(texts.originalNotOverwritten, Information, texts.originalHelpContext);
            continue;
        }
        if (!isReplaceableProject(folder)) {
            ask(name + texts.notAProject, Exclamation, texts.boxHelpContext);
            continue;
        }
        return QFileInfo(folder).fileName(); // the existing folder as it is spelt
    }
}

ProjectStoreOutcome storeProjectAs(ProjectStoreHost &host, const ProjectStoreTexts &texts,
    const QString &name, const QString &logPath)
{
    using Result = ProjectStoreOutcome::Result;
    const auto log = [&](const QString &message) { LogFileWrite(message, logPath); };
    ProjectStoreOutcome outcome;
    const auto fail = [&](const QString &path) {
        outcome.result = Result::Failed;
        outcome.failedPath = path;
        return outcome;
    };

    showHourglass();
    const QString oldFolder = MyProject.strFolder;
    std::array<bool, kDriveTableSize> hadParameterFile{};
    for (int address = kFirstDriveAddress; address <= kLastDriveAddress; ++address)
        hadParameterFile[std::size_t(address)]
            = FileExists(resolveFileName(ConcFileName_XX_par(address)));
    log(texts.creatingProject + name);

    host.SetCurrentProject(name);
    const QString folder = MyProject.strFolder;
    const bool existed = FolderExists(folder);
    for (int attempt = 0; attempt < kFolderAttempts && !FolderExists(folder); ++attempt) {
        if (!isProjectFolder(folder) || !CreateFolder(folder))
            WaitForEventsToFinish(20);
    }
    if (!FolderExists(folder)) {
        const QString text = texts.folderNotCreated + QDir::toNativeSeparators(folder);
        ask(text, platform::MessageStyle::Exclamation, texts.boxHelpContext);
        showDefaultPointer();
        log(text);
        outcome.result = Result::FolderNotCreated;
        outcome.failedPath = folder;
        return outcome;
    }
    outcome.createdFolder = existed ? QString() : folder;
    if (!deleteFolderFiles(folder))
        return fail(folder);

    host.WriteMainFileHeader();
    if (!FileExists(MyProject.strMainFile))
        return fail(MyProject.strMainFile);
    outcome.written << MyProject.strMainFile;
    for (int address = kFirstDriveAddress; address <= kLastDriveAddress; ++address) {
        if (guDrive[std::size_t(address)].strType.isEmpty())
            continue;
        log(texts.savingDrive + QString::number(address));
        tDrive record = guDrive[std::size_t(address)];
        record.strAddress = FormatXX(address);
        if (!File_WriteDrive(record))
            return fail(ConcFileName_XX(address));
        outcome.written << ConcFileName_XX(address);
        if (hadParameterFile[std::size_t(address)]) {
            const QString path = ConcFileName_XX_par(address);
            if (!SalvaParametrosNoArquivoPAR(path, address))
                return fail(path);
            outcome.written << path;
        }
    }
    for (const char *extension : kCopied) {
        // The extension is matched without regard to case; the copy takes the lower case.
        const QStringList files = GetFolderFiles(oldFolder, QLatin1String(extension), true);
        for (const QString &source : files) {
            const QString destination
                = folder + u'/' + GetBaseName(source) + QLatin1String(extension);
            if (!copyFile(source, destination))
                return fail(destination);
            outcome.written << destination;
            log(texts.copyingFile + QDir::toNativeSeparators(source) + texts.copyTo
                + QDir::toNativeSeparators(destination));
        }
    }
    log(texts.projectStored + name);
    showDefaultPointer();
    outcome.result = Result::Stored;
    return outcome;
}
