#include "ProjectFolders.h"

#include "MainLogging.h"
#include "common/Files.h"
#include "common/Paths.h"
#include "common/Settings.h"
#include "common/Texts.h"
#include "main/TextIds.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

constexpr auto kMainFileName = "Project.qtp";

bool entryExists(const QString &path)
{
    return QFileInfo::exists(resolveFileName(path)) || QFileInfo(path).isSymLink();
}

// The copy is written whole beside the old file and renamed over it, so a failure leaves
// the old file as it was. A file of the same name in another letter case goes, so the
// folder does not hold both.
bool copyFile(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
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

// A folder of its own directly in Projects: not a link, and not reached through one.
bool isRealFolderInProjects(const QString &folder)
{
    const QFileInfo info(folder);
    if (!isProjectFolder(folder) || !info.isDir() || info.isSymLink())
        return false;
    const QString canonicalProjects = QFileInfo(MyTarvenhold.strProjects).canonicalFilePath();
    return !canonicalProjects.isEmpty()
        && QFileInfo(info.canonicalFilePath()).path() == canonicalProjects;
}

bool isRealProjectFolder(const QString &folder)
{
    return isRealFolderInProjects(folder)
        && FileExists(resolveFileName(folder + u'/' + QLatin1String(kMainFileName)));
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
    return ValidateFileName(strName) && isProjectFolder(ConcFileName_ProjectFolder(strName));
}

bool projectNameExists(const QString &strName)
{
    return entryExists(ConcFileName_ProjectFolder(strName));
}

QString CopyFolderFiles(const QString &strSource, const QString &strTarget)
{
    const QString target = resolveFileName(strTarget);
    if (!CreateFolder(target) || !isRealFolderInProjects(target)) {
        qCWarning(lcMain) << "no project folder to copy into:" << target;
        return target;
    }
    const QDir source(strSource);
    for (const QString &name : GetFolderFiles(strSource)) {
        const QString from = source.absoluteFilePath(name);
        if (!copyFile(from, target + u'/' + name)) {
            qCWarning(lcMain) << "could not copy" << from << "into" << target;
            return from;
        }
    }
    return {};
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
    const QDir folder(removal.folder);
    const QFileInfoList entries = folder.entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        // A sub-folder stays, and with it the project folder.
        if (entry.isDir() && !entry.isSymLink())
            continue;
        // A link is deleted itself, never what it points to.
        if (!QFile::remove(entry.absoluteFilePath())) {
            qCWarning(lcMain) << "could not delete" << entry.absoluteFilePath();
            removal.outcome = ProjectRemoval::Outcome::Failed;
            removal.failedFile = entry.absoluteFilePath();
            return removal;
        }
    }
    QDir().rmdir(removal.folder);
    removal.outcome = FolderExists(removal.folder) ? ProjectRemoval::Outcome::Failed
                                                   : ProjectRemoval::Outcome::Removed;
    return removal;
}
