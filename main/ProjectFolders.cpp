#include "ProjectFolders.h"

#include "MainLogging.h"
#include "common/DriveFilePair.h"
#include "common/Files.h"
#include "common/Messages.h"
#include "common/Paths.h"
#include "common/Settings.h"
#include "common/TextFile.h"
#include "common/Texts.h"
#include "main/TextIds.h"
#include "platform/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

bool entryExists(const QString &path)
{
    return QFileInfo::exists(resolveFileName(path)) || QFileInfo(path).isSymLink();
}

// Copies the files into the folder; the path of the first that fails, or "". `copied`
// counts those that went in.
QString copyFiles(const QFileInfoList &files, const QString &target, int *copied)
{
    for (const QFileInfo &file : files) {
        if (!copyProjectFile(file.absoluteFilePath(), target + u'/' + file.fileName())) {
            qCWarning(lcMain) << "could not copy" << file.absoluteFilePath() << "into" << target;
            return file.absoluteFilePath();
        }
        ++*copied;
    }
    return {};
}

// A new project appears whole or not at all: it is filled beside its place and renamed.
QString copyIntoNewFolder(const QFileInfoList &files, const QString &target)
{
    StagedProjectFolder staged;
    if (!staged.isValid())
        return target;
    int copied = 0;
    const QString failed = copyFiles(files, staged.path(), &copied);
    if (!failed.isEmpty())
        return failed;
    return staged.moveTo(target) ? QString() : target;
}

// Files of the same names in an existing project are replaced one by one; until the
// last is in, the mark says the folder holds part of one project and part of another. A
// copy that failed before its first file takes out only a mark it put in itself: the mark
// of an earlier unfinished copy stays.
QString copyIntoExistingFolder(const QFileInfoList &files, const QString &target)
{
    const bool markedBefore = isMarkedIncomplete(target);
    if (!markIncomplete(target))
        return target + u'/' + QLatin1String(kIncompleteMark);
    int copied = 0;
    const QString failed = copyFiles(files, target, &copied);
    if (!failed.isEmpty() && (copied > 0 || markedBefore))
        return failed;
    if (!unmarkIncomplete(target))
        return failed.isEmpty() ? target + u'/' + QLatin1String(kIncompleteMark) : failed;
    return failed;
}

int message(const QString &text)
{
    return QDMsg(text, platform::MessageStyle::Exclamation, currentHelpFile());
}

} // namespace

QString NextFreeProjectName()
{
    for (int counter = 1;; ++counter) {
        const QString name = languageText(texts::ProjectCaption) + QString::number(counter);
        if (!projectNameExists(name))
            return name;
    }
}

bool isValidProjectName(const QString &strName)
{
    // One plain name, so its folder lies directly in Projects. What stands there now (a
    // link, a file) is for the command to find, with a message of its own.
    return ValidateFileName(strName);
}

bool projectNameExists(const QString &strName)
{
    return entryExists(ConcFileName_ProjectFolder(strName));
}

QString CopyFolderFiles(const QString &strSource, const QString &strTarget)
{
    const QString target = resolveFileName(strTarget);
    if (!isProjectFolder(target)) {
        qCWarning(lcMain) << "no project folder to copy into:" << target;
        return target;
    }
    const QFileInfoList files = projectFilesToCopy(strSource);
    return FolderExists(target) ? copyIntoExistingFolder(files, target)
                                : copyIntoNewFolder(files, target);
}

QStringList ambiguousProjectNames(const QString &strName)
{
    const QDir projects(MyTarvenhold.strProjects);
    const QStringList entries = projects.entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    if (entries.contains(strName))
        return {};
    QStringList matches;
    for (const QString &entry : entries) {
        if (entry.compare(strName, Qt::CaseInsensitive) == 0)
            matches.append(entry);
    }
    return matches.size() > 1 ? matches : QStringList();
}

bool mayOpenProjectFolder(const QString &strName, const QString &folder)
{
    const QStringList ambiguous = ambiguousProjectNames(strName);
    if (!ambiguous.isEmpty()) {
        message(languageText(texts::AmbiguousProjectName) + ambiguous.join(QStringLiteral(", ")));
        return false;
    }
    if (!isProjectFolder(folder) || !FolderExists(folder))
        return false;
    // What a save or a record update killed part-way left is finished or undone first;
    // its files waiting under temporary names must not be cleared before.
    if (isMarkedIncomplete(folder))
        finishStoreInto(folder);
    settleDriveFilePairs(folder);
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (isLeftOverSaveFile(name) && QFile::remove(folder + u'/' + name))
            qCInfo(lcMain) << "deleted the left-over" << name << "of an unfinished save in"
                           << folder;
    }
    if (isMarkedIncomplete(folder)) {
        message(languageText(texts::IncompleteProject) + strName);
        return false;
    }
    return true;
}

ProjectRemoval removeProjectFolder(const QString &strName)
{
    ProjectRemoval removal;
    removal.folder = resolveFileName(ConcFileName_ProjectFolder(strName));
    if (!holdsProjectOrUnfinishedCopy(removal.folder)) {
        qCWarning(lcMain) << "refused to remove" << removal.folder << "as a project";
        removal.outcome = ProjectRemoval::Outcome::NotAProject;
        return removal;
    }
    if (!deleteFolderFiles(removal.folder, &removal.failedFile)) {
        removal.outcome = ProjectRemoval::Outcome::Failed;
        return removal;
    }
    QDir().rmdir(removal.folder);
    removal.outcome = FolderExists(removal.folder) ? ProjectRemoval::Outcome::Failed
                                                   : ProjectRemoval::Outcome::Removed;
    return removal;
}
