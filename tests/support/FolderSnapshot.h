#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <map>

// Every file and folder under root, by path relative to it, with a digest of its content;
// a link as a link (where it points), never followed. Two snapshots compare equal when
// nothing under root was written, added, removed or relinked.
inline std::map<QString, QByteArray> folderSnapshot(const QString &root)
{
    std::map<QString, QByteArray> entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        QByteArray content = "dir";
        if (info.isSymLink()) {
            content = "link:" + info.symLinkTarget().toUtf8();
        } else if (info.isFile()) {
            QFile file(path);
            content = file.open(QIODevice::ReadOnly)
                ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1)
                : QByteArray("<unreadable>");
        }
        entries[QDir(root).relativeFilePath(path)] = content;
    }
    return entries;
}
