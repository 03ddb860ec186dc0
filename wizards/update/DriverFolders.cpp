#include "DriverFolders.h"

#include "RemoteList.h"
#include "common/Files.h"
#include "common/Settings.h"
#include "wizards/framework/FrameworkLogging.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

QString canonical(const QString &path)
{
    return path.isEmpty() ? QString() : QFileInfo(path).canonicalFilePath();
}

bool sameFolder(const QString &canonicalFolder, const QString &other)
{
    const QString otherCanonical = canonical(other);
    return !otherCanonical.isEmpty() && otherCanonical == canonicalFolder;
}

// A file of `folder` named `name` in any letter case, checked to lie inside it.
QString pathInFolder(const QString &folder, const QString &name)
{
    const QString path = resolveFileName(folder + u'/' + name);
    return isInsideFolder(path, folder) ? path : QString();
}

} // namespace

bool isUsableDownloadFolder(const QString &folder)
{
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder) || !FolderExists(folder))
        return false;
    const QString target = canonical(folder);
    for (const QString &kept :
        {MyTarvenhold.strBin, MyTarvenhold.strProjects, MyTarvenhold.strDrivers}) {
        if (sameFolder(target, kept))
            return false;
    }
    return !target.isEmpty();
}

bool emptyDownloadFolder(const QString &folder)
{
    if (!isUsableDownloadFolder(folder))
        return false;
    bool emptied = true;
    const QDir dir(folder);
    for (const QFileInfo &entry :
        dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks)) {
        if (!QFile::remove(entry.absoluteFilePath())) {
            qCWarning(lcWizards) << "could not delete" << entry.absoluteFilePath();
            emptied = false;
        }
    }
    return emptied;
}

bool copyFileReplacing(const QString &source, const QString &destination)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = in.readAll();
    if (in.error() != QFile::NoError)
        return false;
    QSaveFile out(destination);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        qCWarning(lcWizards) << "could not write" << destination << out.errorString();
        return false;
    }
    QFile written(destination);
    if (written.open(QIODevice::ReadWrite))
        written.setFileTime(QFileInfo(source).lastModified(), QFileDevice::FileModificationTime);
    return true;
}

bool copyFolderFiles(const QString &source, const QString &destination, QString *failed)
{
    const QDir dir(source);
    if (!FolderExists(source) || !FolderExists(destination)) {
        if (failed)
            *failed = FolderExists(source) ? destination : source;
        return false;
    }
    for (const QString &name : dir.entryList(QDir::Files | QDir::NoSymLinks)) {
        if (name.compare(QLatin1String(kRemoteListName), Qt::CaseInsensitive) == 0)
            continue;
        if (!copyFileReplacing(dir.absoluteFilePath(name), destination + u'/' + name)) {
            if (failed)
                *failed = name;
            return false;
        }
    }
    return true;
}

bool installDownloadedFiles(const QStringList &names, const QString &downloads,
    const QString &drivers, const QString &backup, QString *failed)
{
    struct Replaced
    {
        QString path;
        bool existed;
    };
    QList<Replaced> done;
    bool ok = true;
    for (const QString &name : names) {
        const QString source = pathInFolder(downloads, name);
        const QString target = pathInFolder(drivers, name);
        if (source.isEmpty() || target.isEmpty()) {
            ok = false;
        } else {
            const bool existed = QFileInfo(target).isFile();
            done.append({target, existed});
            ok = copyFileReplacing(source, target);
        }
        if (!ok) {
            if (failed)
                *failed = name;
            break;
        }
    }
    if (ok)
        return true;

    // Put the Drivers folder back as the backup left it.
    for (const Replaced &file : done) {
        const QString name = QFileInfo(file.path).fileName();
        const QString saved = pathInFolder(backup, name);
        if (file.existed && !saved.isEmpty() && QFileInfo(saved).isFile()) {
            if (!copyFileReplacing(saved, file.path))
                qCWarning(lcWizards) << "could not restore" << file.path;
        } else if (!file.existed) {
            QFile::remove(file.path);
        }
    }
    return false;
}
