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

// The entry of `folder` named `name` in any letter case; only a plain name is taken, so
// the entry lies in the folder itself (a link of that name is the entry, not followed).
QString pathInFolder(const QString &folder, const QString &name)
{
    return ValidateFileName(name) ? resolveFileName(folder + u'/' + name) : QString();
}

bool isEntry(const QFileInfo &entry)
{
    return entry.isSymLink() || entry.isFile();
}

// A link is copied as a link to the same place: the backup keeps what the Drivers folder
// held, and putting it back restores the link, never the content of what it points to.
bool copyLinkReplacing(const QFileInfo &link, const QString &destination)
{
    const QFileInfo existing(destination);
    if ((existing.exists() || existing.isSymLink()) && !QFile::remove(destination))
        return false;
    if (!QFile::link(link.symLinkTarget(), destination)) {
        qCWarning(lcWizards) << "could not copy the link" << link.absoluteFilePath() << "to"
                             << destination;
        return false;
    }
    return true;
}

// A regular file is copied whole; a link stays a link.
bool copyEntryReplacing(const QString &source, const QString &destination)
{
    const QFileInfo entry(source);
    return entry.isSymLink() ? copyLinkReplacing(entry, destination)
                             : copyFileReplacing(source, destination);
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
    for (const QFileInfo &entry : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        // A link goes as a link; what it points to stays.
        if (!isEntry(entry))
            continue;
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
    // A link at the destination is replaced by the file, never written through.
    QSaveFile out;
    if (!openWholeFile(out, destination) || out.write(bytes) != bytes.size()
        || !commitWholeFile(out)) {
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
    for (const QFileInfo &entry : dir.entryInfoList(QDir::Files | QDir::System, QDir::Name)) {
        const QString name = entry.fileName();
        if (!isEntry(entry)
            || name.compare(QLatin1String(kRemoteListName), Qt::CaseInsensitive) == 0)
            continue;
        if (!copyEntryReplacing(entry.absoluteFilePath(), destination + u'/' + name)) {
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
            const bool existed = isEntry(QFileInfo(target));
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
        if (file.existed && !saved.isEmpty() && isEntry(QFileInfo(saved))) {
            if (!copyEntryReplacing(saved, file.path))
                qCWarning(lcWizards) << "could not restore" << file.path;
        } else if (!file.existed) {
            QFile::remove(file.path);
        }
    }
    return false;
}
