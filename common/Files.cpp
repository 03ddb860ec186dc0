/*
 * Checks names and paths and carries out the program's file changes, reporting failure through
 * return values. Functions that look up or change a given path act on absolute ones only, and
 * those that change the disk first ask platform::fileChangeAllowed. A whole-file write runs from
 * openWholeFile through the caller's writes to commitWholeFile, which puts the file in place only
 * if all of them succeeded.
 */
#include "common/Files.h"

#include "common/Logging.h"
#include "platform/FileChanges.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <optional>
#include <unistd.h>

namespace {

// Links followed before a path counts as a chain that does not end (as the kernel does).
constexpr int kMostLinks = 40;

bool isAbsolute(const QString &path)
{
    return !path.isEmpty() && QDir::isAbsolutePath(path);
}

// The text a link holds; nothing when path is no link.
std::optional<QString> linkText(const QString &path)
{
    char target[PATH_MAX];
    const ssize_t size = ::readlink(QFile::encodeName(path).constData(), target, sizeof target);
    // readlink adds no terminating zero, so the size marks the end of the text. A completely
    // filled buffer may hold a cut-off target and is refused.
    if (size < 0 || size >= ssize_t(sizeof target))
        return std::nullopt;
    return QFile::decodeName(QByteArray(target, size));
}

// True for characters that do not show, or show as something else: format characters
// (right-to-left override, zero-width space and joiners, the byte-order mark, ...) and
// the line and paragraph separators.
bool isInvisibleCharacter(QChar c)
{
    const QChar::Category category = c.category();
    return category == QChar::Other_Format || category == QChar::Separator_Line
        || category == QChar::Separator_Paragraph;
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
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Control
            || isInvisibleCharacter(c))
            return false;
        if (QStringView(u"\\/:*?\"<>|").contains(c))
            return false;
    }
    // NAME_MAX counts bytes, not characters: 200 letters "ã" take 400 bytes in UTF-8 and exceed a
    // limit of 255.
    return QFile::encodeName(name).size() <= NAME_MAX;
}

bool FileExists(const QString &path)
{
    if (!isAbsolute(path))
        return false;
    const QFileInfo info(path);
    // On Unix a name that starts with a dot is hidden, so such a file is reported as missing. A
    // link counts when its target is a file.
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
    if (!platform::fileChangeAllowed(path) || !QDir().mkdir(path))
        qCWarning(lcCommon) << "could not create the folder" << path;
    // Looking again, instead of trusting mkdir's result, also accepts a folder that something else
    // made in the meantime. mkdir makes one level, so the parent must exist.
    return FolderExists(path);
}

QStringList GetFolderFiles(const QString &strPath, const QString &strFilter, bool blnRetFullPath)
{
    if (!FolderExists(strPath))
        return {};
    // "*.par", ".par" and "par" all become ".par". An empty filter or "*" becomes empty text,
    // which every name ends with, so all files are listed.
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
    // Only the last extension goes: "05.old.par" gives "05.old", and ".par" gives an empty name.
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
    // An exact spelling has already won above. Here the first match in name order is taken, and
    // without one the path comes back unchanged, so a caller can create it.
    for (const QString &name : names) {
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return folder.filePath(name);
    }
    return path;
}

QString followedPath(const QString &path)
{
    if (!isAbsolute(path))
        return {};
    // Parts still to walk, and the folder reached so far, which holds no link.
    QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    QString reached;
    int links = 0;
    while (!parts.isEmpty()) {
        const QString part = parts.takeFirst();
        if (part == u".")
            continue;
        if (part == u"..") {
            // The step up is taken after links are followed, so it leaves the link's target
            // folder, not the folder that held the link. At the root lastIndexOf gives -1, and
            // qMax keeps the path empty there.
            reached.truncate(qMax<qsizetype>(reached.lastIndexOf(u'/'), 0));
            continue;
        }
        const QString next = reached + u'/' + part;
        const std::optional<QString> target = linkText(next);
        // A part that does not exist is no link either, so a path yet to be created can still be
        // followed.
        if (!target) {
            reached = next;
            continue;
        }
        if (++links > kMostLinks)
            return {};
        // The link's text takes its place: from the root when absolute, else from its folder.
        if (QDir::isAbsolutePath(*target))
            reached.clear();
        // With /a/link/x and a link text of "../b", the parts left become "..", "b", "x"; the walk
        // goes from /a up to the root and ends at /b/x.
        parts = target->split(u'/', Qt::SkipEmptyParts) + parts;
    }
    return reached.isEmpty() ? QStringLiteral("/") : reached;
}

bool isInsideFolder(const QString &path, const QString &folder)
{
    const QString followed = followedPath(path);
    const QString followedFolder = followedPath(folder);
    if (followed.isEmpty() || followedFolder.isEmpty())
        return false;
    const QString prefix = followedFolder.endsWith(u'/') ? followedFolder : followedFolder + u'/';
    // The closing slash keeps /p/abc from counting as inside /p/ab. The folder itself is not
    // inside; the size test settles that for the root, where path and prefix are both "/".
    return followed.startsWith(prefix) && followed.size() > prefix.size();
}

bool openWholeFile(QSaveFile &file, const QString &path)
{
    if (!isAbsolute(path) || !platform::fileChangeAllowed(path))
        return false;
    const QFileInfo entry(path);
    if (entry.isSymLink()) {
        qCWarning(lcCommon) << "replacing the link" << path << "by a file; what it points to,"
                            << entry.symLinkTarget() << ", stays as it is";
        if (!QFile::remove(path)) {
            qCWarning(lcCommon) << "could not remove the link" << path;
            return false;
        }
    }
    file.setFileName(path);
    return file.open(QIODevice::WriteOnly);
}

bool commitWholeFile(QSaveFile &file, QString *reason)
{
    // A file that is not open returns here with reason untouched; the failures below fill it in.
    if (!file.isOpen())
        return false;
    // The write's own reason (no room, a size limit, an input/output error).
    QString failure;
    // Cleared so that a value left by an earlier call is not reported; if it is still 0 after a
    // failure, Qt's own error text is used.
    errno = 0;
    // file.error() catches writes that failed earlier. The flush hands Qt's buffer to the system,
    // which fsync needs, and both come before the rename in commit so that the name never points
    // at data not yet on the disk.
    if (file.error() != QFileDevice::NoError || !file.flush())
        failure = errno ? QString::fromLocal8Bit(std::strerror(errno)) : file.errorString();
    // EINVAL and EROFS: a file that takes no sync, which is no failure of the write.
    else if (::fsync(file.handle()) != 0 && errno != EINVAL && errno != EROFS)
        failure = QString::fromLocal8Bit(std::strerror(errno));
    if (failure.isEmpty()) {
        if (file.commit())
            return true;
        failure = file.errorString();
    }
    qCWarning(lcCommon) << "could not write" << file.fileName() << failure
                        << "; the file there stays as it was";
    file.cancelWriting(); // the temporary file goes with the QSaveFile, if still there
    if (reason)
        *reason = failure;
    return false;
}

bool renameOver(const QString &from, const QString &to)
{
    // Both paths must lie on one file system, since rename(2) does not copy. Permission is asked
    // for the target only.
    if (!isAbsolute(from) || !isAbsolute(to) || !platform::fileChangeAllowed(to))
        return false;
    // QFile::rename refuses an existing target; rename(2) replaces it atomically.
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool isLeftOverSaveFile(const QString &name)
{
    // QSaveFile's temporary files add a point and six characters, as in "05.qtp.aB3xYz".
    // "Transfer-05.qtp.update" fits as well, while the .kept and .none endings have four letters
    // and do not.
    static const QRegularExpression form(
        QStringLiteral("^[^.].*\\.(qtp|par|rer|wer|mot|hmi|app|log)\\.[A-Za-z0-9]{6}$"),
        QRegularExpression::CaseInsensitiveOption);
    return form.match(name).hasMatch();
}

bool deleteFile(const QString &path)
{
    // For a link this removes the link and not its target. A missing file gives false.
    return isAbsolute(path) && platform::fileChangeAllowed(path) && QFile::remove(path);
}

bool removeEmptyFolder(const QString &path)
{
    // rmdir refuses a folder that still holds anything, so no contents can be lost here.
    return isAbsolute(path) && platform::fileChangeAllowed(path) && QDir().rmdir(path);
}
