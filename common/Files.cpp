#include "common/Files.h"

#include "common/Logging.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool isAbsolute(const QString &path)
{
    return !path.isEmpty() && QDir::isAbsolutePath(path);
}

} // namespace

bool ValidateFileName(const QString &name)
{
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    const auto isBlankOrDot = [](QChar c) { return c == u' ' || c == u'.' || c == u'\t'; };
    if (isBlankOrDot(name.front()) || isBlankOrDot(name.back()))
        return false;
    for (QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Control)
            return false;
        if (QStringView(u"\\/:*?\"<>|").contains(c))
            return false;
    }
    return true;
}

bool FileExists(const QString &path)
{
    if (!isAbsolute(path))
        return false;
    const QFileInfo info(path);
    return info.isFile() && !info.isHidden();
}

bool FolderExists(const QString &strPath)
{
    return isAbsolute(strPath) && QFileInfo(strPath).isDir();
}

bool CreateFolder(const QString &path)
{
    if (!isAbsolute(path))
        return false;
    if (FolderExists(path))
        return true;
    if (!QDir().mkdir(path))
        qCWarning(lcCommon) << "could not create the folder" << path;
    return FolderExists(path);
}

QStringList GetFolderFiles(const QString &strPath, const QString &strFilter, bool blnRetFullPath)
{
    if (!FolderExists(strPath))
        return {};
    QString extension = strFilter;
    if (extension.startsWith(u'*'))
        extension.remove(0, 1);
    if (!extension.isEmpty() && !extension.startsWith(u'.'))
        extension.prepend(u'.');

    const QDir folder(strPath);
    QStringList files;
    for (const QString &name :
        folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        if (!name.endsWith(extension, Qt::CaseInsensitive))
            continue;
        push(files, blnRetFullPath ? folder.absoluteFilePath(name) : name);
    }
    return files;
}

QString GetBaseName(const QString &path)
{
    const QString last = path.section(u'/', -1);
    const qsizetype point = last.lastIndexOf(u'.');
    return point < 0 ? last : last.left(point);
}

QString resolveFileName(const QString &path)
{
    if (!isAbsolute(path))
        return path;
    const QFileInfo info(path);
    if (info.exists())
        return path;
    const QDir folder = info.dir();
    const QString wanted = info.fileName();
    const QStringList names = folder.entryList(
        QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : names) {
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return folder.filePath(name);
    }
    return path;
}

bool isInsideFolder(const QString &path, const QString &folder)
{
    if (!isAbsolute(path) || !isAbsolute(folder))
        return false;
    const QString cleanFolder = QDir::cleanPath(folder);
    const QString cleanPath = QDir::cleanPath(path);
    const QString prefix = cleanFolder.endsWith(u'/') ? cleanFolder : cleanFolder + u'/';
    return cleanPath.startsWith(prefix) && cleanPath.size() > prefix.size();
}
