#include "ProjectFolders.h"

#include "MainLogging.h"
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
#include <QSaveFile>
#include <QTemporaryDir>

namespace {

constexpr auto kMainFileName = "Project.qtp";
// Lies in a project folder while a copy into it is under way.
constexpr auto kIncompleteMark = "SaveAs.incomplete";
// The temporary folder beside the target in which a new project is filled.
constexpr auto kSaveAsFolderPrefix = ".saveas-";

bool entryExists(const QString &path)
{
    return QFileInfo::exists(resolveFileName(path)) || QFileInfo(path).isSymLink();
}

// The copy is written whole beside the old file and renamed over it, so a failure leaves
// the old file as it was; a link of that name is replaced, never written through. A file
// of the same name in another letter case goes, so the folder does not hold both.
bool copyFile(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out;
    if (!openWholeFile(out, target))
        return false;
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError || out.write(bytes) != bytes.size() || !out.commit())
        return false;
    const QFileInfo written(target);
    const QDir folder = written.dir();
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (name != written.fileName()
            && name.compare(written.fileName(), Qt::CaseInsensitive) == 0)
            QFile::remove(folder.filePath(name));
    }
    return true;
}

// The files of a project that a copy takes: its own regular files. A link would bring in
// a file from outside the project, a pipe or device would never end; a left-over or a
// mark belongs to no project.
QFileInfoList filesToCopy(const QString &source)
{
    QFileInfoList files;
    for (const QFileInfo &entry :
        QDir(source).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        const QString name = entry.fileName();
        if (entry.isSymLink() || !entry.isFile() || isLeftOverSaveFile(name)
            || name.compare(QLatin1String(kIncompleteMark), Qt::CaseInsensitive) == 0) {
            qCInfo(lcMain) << "not copied:" << entry.absoluteFilePath();
            continue;
        }
        files.append(entry);
    }
    return files;
}

// Copies the files into the folder; the path of the first that fails, or "". `copied`
// counts those that went in.
QString copyFiles(const QFileInfoList &files, const QString &target, int *copied)
{
    for (const QFileInfo &file : files) {
        if (!copyFile(file.absoluteFilePath(), target + u'/' + file.fileName())) {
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
    QTemporaryDir temporary(MyTarvenhold.strProjects + u'/' + QLatin1String(kSaveAsFolderPrefix)
        + QStringLiteral("XXXXXX"));
    if (!temporary.isValid()) {
        qCWarning(lcMain) << "no temporary folder for the copy:" << temporary.errorString();
        return target;
    }
    QFile::setPermissions(temporary.path(),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
            | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
            | QFileDevice::ExeOther);
    int copied = 0;
    const QString failed = copyFiles(files, temporary.path(), &copied);
    if (!failed.isEmpty())
        return failed;
    // The rename refuses a target that appeared meanwhile.
    if (!QDir().rename(temporary.path(), target)) {
        qCWarning(lcMain) << "could not move the copy into place:" << target;
        return target;
    }
    temporary.setAutoRemove(false);
    return {};
}

// Files of the same names in an existing project are replaced one by one; until the
// last is in, the mark says the folder holds part of one project and part of another.
QString copyIntoExistingFolder(const QFileInfoList &files, const QString &target)
{
    const QString mark = target + u'/' + QLatin1String(kIncompleteMark);
    if (!writeTextFileLines(mark, {QStringLiteral("A copy into this project has not finished.")}))
        return mark;
    int copied = 0;
    const QString failed = copyFiles(files, target, &copied);
    if (!failed.isEmpty() && copied > 0)
        return failed;
    if (!QFile::remove(mark)) {
        qCWarning(lcMain) << "could not remove the mark" << mark;
        return failed.isEmpty() ? mark : failed;
    }
    return failed;
}

bool isMarkedIncomplete(const QString &folder)
{
    return QFileInfo::exists(resolveFileName(folder + u'/' + QLatin1String(kIncompleteMark)));
}

// A project's own folder, holding a project or what is left of an unfinished copy.
bool isRealProjectFolder(const QString &folder)
{
    return isProjectFolder(folder) && FolderExists(folder)
        && (FileExists(resolveFileName(folder + u'/' + QLatin1String(kMainFileName)))
            || isMarkedIncomplete(folder));
}

// Deletes the files of a folder, links as links; false when one stays.
bool deleteFolderFiles(const QString &folder, QString *failedFile = nullptr)
{
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        // A sub-folder stays, and with it the folder.
        if (entry.isDir() && !entry.isSymLink())
            continue;
        // A link is deleted itself, never what it points to.
        if (!QFile::remove(entry.absoluteFilePath())) {
            qCWarning(lcMain) << "could not delete" << entry.absoluteFilePath();
            if (failedFile)
                *failedFile = entry.absoluteFilePath();
            return false;
        }
    }
    return true;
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
    const QFileInfoList files = filesToCopy(strSource);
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

void removeLeftOverSaveAsFolders()
{
    const QDir projects(MyTarvenhold.strProjects);
    const QFileInfoList entries
        = projects.entryInfoList({QLatin1String(kSaveAsFolderPrefix) + u'*'},
            QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (entry.isSymLink())
            continue;
        if (deleteFolderFiles(entry.absoluteFilePath()) && projects.rmdir(entry.fileName()))
            qCInfo(lcMain) << "deleted the left-over" << entry.fileName()
                           << "of an unfinished Save As";
    }
}

ProjectRemoval removeProjectFolder(const QString &strName)
{
    ProjectRemoval removal;
    removal.folder = resolveFileName(ConcFileName_ProjectFolder(strName));
    if (!isRealProjectFolder(removal.folder)) {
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
