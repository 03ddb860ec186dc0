#include "conversion/ProjectStore.h"

#include "common/Files.h"
#include "common/Formatting.h"
#include "common/Messages.h"
#include "common/MousePointer.h"
#include "common/Paths.h"
#include "common/Records.h"
#include "common/SaveAsFolders.h"
#include "common/Settings.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"
#include "conversion/ConversionLog.h"
#include "conversion/ConversionLogging.h"
#include "conversion/ParameterFileWriter.h"
#include "drivecomm/ParameterTable.h"
#include "platform/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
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
// once links are resolved, that holds a project or what an unfinished save left there.
bool isReplaceableProject(const QString &folder)
{
    const QString parent = QFileInfo(canonicalFolder(folder)).path();
    return holdsProjectOrUnfinishedCopy(folder) && sameFolder(parent, MyTarvenhold.strProjects);
}

// MyProject's folder, main file and drive files in another folder, as the writers of the
// host and the record files find them.
void pointProjectAt(const QString &folder)
{
    MyProject.strFolder = folder;
    MyProject.strMainFile = folder + QStringLiteral("/Project.qtp");
    for (int address = kFirstDriveAddress; address <= kLastDriveAddress; ++address)
        MyProject.strDriveFile[std::size_t(address)] = ConcFileName_XX(address);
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

    showHourglass();
    const QString oldFolder = MyProject.strFolder;
    // The open project's parameter file of each address, "" where it has none.
    std::array<QString, kDriveTableSize> parameterFiles;
    for (int address = kFirstDriveAddress; address <= kLastDriveAddress; ++address) {
        const QString path = resolveFileName(ConcFileName_XX_par(address));
        if (FileExists(path))
            parameterFiles[std::size_t(address)] = path;
    }
    log(texts.creatingProject + name);

    host.SetCurrentProject(name);
    const tProject named = MyProject;
    const QString folder = named.strFolder;
    // The files are written into a folder beside the target and go into it only when all
    // are there: a store that fails leaves the target as it was; one that is killed leaves
    // it as it was, or marked for the next start or open to finish.
    const auto restoreContext = qScopeGuard([&] { MyProject = named; });
    const auto fail = [&](const QString &path) {
        outcome.result = Result::Failed;
        outcome.failedPath = path;
        return outcome;
    };
    const bool existed = FolderExists(folder);
    std::optional<StagedProjectFolder> staged;
    for (int attempt = 0; attempt < kFolderAttempts; ++attempt) {
        if (isProjectFolder(folder) && staged.emplace().isValid())
            break;
        staged.reset();
        WaitForEventsToFinish(20);
    }
    if (!staged) {
        const QString text = texts.folderNotCreated + QDir::toNativeSeparators(folder);
        ask(text, platform::MessageStyle::Exclamation, texts.boxHelpContext);
        showDefaultPointer();
        log(text);
        outcome.result = Result::FolderNotCreated;
        outcome.failedPath = folder;
        return outcome;
    }
    if (existed && !QDir(folder).isEmpty(QDir::Files | QDir::Hidden | QDir::System)
        && !isReplaceableProject(folder)) {
        qCWarning(lcConversion) << "refused to replace" << folder;
        return fail(folder);
    }
    const auto inTarget
        = [&](const QString &path) { return folder + u'/' + QFileInfo(path).fileName(); };
    pointProjectAt(staged->path());

    host.WriteMainFileHeader();
    if (!FileExists(MyProject.strMainFile))
        return fail(inTarget(MyProject.strMainFile));
    for (int address = kFirstDriveAddress; address <= kLastDriveAddress; ++address) {
        if (guDrive[std::size_t(address)].strType.isEmpty())
            continue;
        log(texts.savingDrive + QString::number(address));
        tDrive record = guDrive[std::size_t(address)];
        record.strAddress = FormatXX(address);
        if (!File_WriteDrive(record))
            return fail(inTarget(ConcFileName_XX(address)));
        const QString &oldParameters = parameterFiles[std::size_t(address)];
        if (oldParameters.isEmpty())
            continue;
        // A set without its description goes over as the open project holds it; written
        // from the empty table it would be lost.
        const QString path = ConcFileName_XX_par(address);
        if (isDescriptionLoaded(address) ? !SalvaParametrosNoArquivoPAR(path, address)
                                         : !copyProjectFile(oldParameters, path))
            return fail(inTarget(path));
    }
    for (const char *extension : kCopied) {
        // The extension is matched without regard to case; the copy takes the lower case.
        const QStringList files = GetFolderFiles(oldFolder, QLatin1String(extension), true);
        for (const QString &source : files) {
            if (!isCopiedProjectFile(QFileInfo(source))) {
                qCInfo(lcConversion) << "not copied:" << source;
                continue;
            }
            const QString fileName = GetBaseName(source) + QLatin1String(extension);
            if (!copyProjectFile(source, staged->path() + u'/' + fileName))
                return fail(folder + u'/' + fileName);
            log(texts.copyingFile + QDir::toNativeSeparators(source) + texts.copyTo
                + QDir::toNativeSeparators(folder + u'/' + fileName));
        }
    }

    if (existed) {
        if (const QString failed = staged->replaceFilesOf(folder); !failed.isEmpty()) {
            outcome.targetMarked = isMarkedIncomplete(folder);
            return fail(failed);
        }
    } else if (!staged->moveTo(folder)) {
        return fail(folder);
    }
    log(texts.projectStored + name);
    showDefaultPointer();
    outcome.result = Result::Stored;
    return outcome;
}
