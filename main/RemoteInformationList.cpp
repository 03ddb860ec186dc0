/*
 * Writes a text list of a folder's files, one fixed-layout line per file.
 * CreateRemoteInformationList scans the folder, removes an earlier list on the way, sorts the
 * lower-cased names and has remoteInformationLine format each one before the whole list goes out
 * in a single write.
 */
#include "RemoteInformationList.h"

#include "MainLogging.h"
#include "common/TextFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {
constexpr int kNameColumns = 15;
constexpr int kSizeColumns = 7;
} // namespace

// "Abc.dll" with 2048 bytes gets eight spaces before "abc.dll" and three before "2048".
QString remoteInformationLine(const QString &name, const QDate &date, qint64 size)
{
    // The update reads the date with "/" whatever the PC's regional settings.
    return name.toLower().rightJustified(kNameColumns, u' ') + QStringLiteral(", ")
        + date.toString(QStringLiteral("dd/MM/yyyy")) + u','
        + QString::number(size).rightJustified(kSizeColumns, u' ');
}

std::optional<QStringList> CreateRemoteInformationList(const QString &driversFolder)
{
    const QDir folder(driversFolder);
    const QString listName = QLatin1String(kRemoteInformationFile);
    QStringList names;
    QHash<QString, QFileInfo> files;
    for (const QFileInfo &entry : folder.entryInfoList(QDir::Files | QDir::NoDotAndDotDot)) {
        const QString name = entry.fileName().toLower();
        if (name == listName) {
            // An earlier list never survives, whatever the letter case of its name.
            QFile::remove(entry.absoluteFilePath());
            continue;
        }
        names << name;
        files.insert(name, entry);
    }
    std::sort(names.begin(), names.end());

    QStringList lines;
    for (const QString &name : names) {
        const QFileInfo &file = files[name];
        lines << remoteInformationLine(name, file.lastModified().date(), file.size());
    }
    // An empty folder gets here too: it writes a list without lines and returns an empty
    // QStringList, which callers must tell apart from the nullopt of a failed write.
    if (!writeTextFileLines(folder.absoluteFilePath(listName), lines)) {
        qCWarning(lcMain) << "could not write" << folder.absoluteFilePath(listName);
        return std::nullopt;
    }
    return names;
}
