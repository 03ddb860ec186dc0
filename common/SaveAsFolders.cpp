#include "common/SaveAsFolders.h"

#include "common/Files.h"
#include "common/Logging.h"
#include "common/Paths.h"
#include "common/Settings.h"
#include "common/TextFile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {

// The staging folders' names in Projects.
constexpr auto kSaveAsFolderPrefix = ".saveas-";

QString markPath(const QString &folder)
{
    return folder + u'/' + QLatin1String(kIncompleteMark);
}

// Deletes the folder's files but the one named `kept` (in any letter case); sub-folders stay.
bool deleteFilesBut(const QString &folder, const QString &kept, QString *failedFile)
{
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        // A sub-folder stays, and with it the folder.
        if ((entry.isDir() && !entry.isSymLink())
            || (!kept.isEmpty() && entry.fileName().compare(kept, Qt::CaseInsensitive) == 0))
            continue;
        // A link is deleted itself, never what it points to.
        if (!QFile::remove(entry.absoluteFilePath())) {
            qCWarning(lcCommon) << "could not delete" << entry.absoluteFilePath();
            if (failedFile)
                *failedFile = entry.absoluteFilePath();
            return false;
        }
    }
    return true;
}

} // namespace

bool isMarkedIncomplete(const QString &folder)
{
    return QFileInfo::exists(resolveFileName(markPath(folder)));
}

bool markIncomplete(const QString &folder)
{
    return writeTextFileLines(
        markPath(folder), {QStringLiteral("A copy into this project has not finished.")});
}

bool unmarkIncomplete(const QString &folder)
{
    if (QFile::remove(resolveFileName(markPath(folder))))
        return true;
    qCWarning(lcCommon) << "could not remove the mark" << markPath(folder);
    return false;
}

bool holdsProjectOrUnfinishedCopy(const QString &folder)
{
    return isProjectFolder(folder) && FolderExists(folder)
        && (FileExists(resolveFileName(folder + QStringLiteral("/Project.qtp")))
            || isMarkedIncomplete(folder));
}

bool isCopiedProjectFile(const QFileInfo &entry)
{
    const QString name = entry.fileName();
    return !entry.isSymLink() && entry.isFile() && !isLeftOverSaveFile(name)
        && name.compare(QLatin1String(kIncompleteMark), Qt::CaseInsensitive) != 0;
}

QFileInfoList projectFilesToCopy(const QString &folder)
{
    QFileInfoList files;
    for (const QFileInfo &entry :
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        if (isCopiedProjectFile(entry))
            files.append(entry);
        else
            qCInfo(lcCommon) << "not copied:" << entry.absoluteFilePath();
    }
    return files;
}

bool copyProjectFile(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out;
    if (!openWholeFile(out, target))
        return false;
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError || out.write(bytes) != bytes.size()
        || !commitWholeFile(out))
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

bool deleteFolderFiles(const QString &folder, QString *failedFile)
{
    return deleteFilesBut(folder, QString(), failedFile);
}

StagedProjectFolder::StagedProjectFolder()
    : m_folder(MyTarvenhold.strProjects + u'/' + QLatin1String(kSaveAsFolderPrefix)
        + QStringLiteral("XXXXXX"))
{
    if (!m_folder.isValid()) {
        qCWarning(lcCommon) << "no staging folder for a project:" << m_folder.errorString();
        return;
    }
    // A project folder as any other, once in place (QTemporaryDir makes it the owner's only).
    QFile::setPermissions(m_folder.path(),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
            | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
            | QFileDevice::ExeOther);
}

bool StagedProjectFolder::moveTo(const QString &target)
{
    // The rename refuses a target that appeared meanwhile.
    if (!isValid() || !QDir().rename(m_folder.path(), target)) {
        qCWarning(lcCommon) << "could not move the project into place:" << target;
        return false;
    }
    m_folder.setAutoRemove(false);
    return true;
}

QString StagedProjectFolder::replaceFilesOf(const QString &target)
{
    if (!isValid())
        return target;
    const QStringList names
        = QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    // A folder where a file must go would stop the move once the old files are gone.
    for (const QString &name : names) {
        const QFileInfo place(resolveFileName(target + u'/' + name));
        if (place.isDir() && !place.isSymLink())
            return target + u'/' + name;
    }
    if (!markIncomplete(target))
        return markPath(target);
    // From here until the mark goes, the folder is neither project and does not open.
    QString failed;
    if (!deleteFilesBut(target, QLatin1String(kIncompleteMark), &failed))
        return failed;
    for (const QString &name : names) {
        if (!renameOver(m_folder.path() + u'/' + name, target + u'/' + name)) {
            qCWarning(lcCommon) << "could not move" << name << "into" << target;
            return target + u'/' + name;
        }
    }
    return unmarkIncomplete(target) ? QString() : markPath(target);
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
            qCInfo(lcCommon) << "deleted the left-over" << entry.fileName()
                             << "of an unfinished save";
    }
}
