/*
 * Reads the update site's list and decides for each line whether the driver file is to be fetched.
 * remoteListLines splits the bytes into lines, and classifyRemoteLine checks the name before it
 * builds an address or looks at the disk.
 */
#include "RemoteList.h"

#include "common/Files.h"
#include "common/TextFile.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <algorithm>
#include <climits>

namespace {

const QString kDateFormat = QStringLiteral("dd/MM/yyyy");

QDate readDate(const QString &text)
{
    QDate date = QDate::fromString(text, kDateFormat);
    // The second format takes days and months without a leading zero, such as 5/3.
    if (!date.isValid())
        date = QDate::fromString(text, QStringLiteral("d/M/yyyy"));
    return date;
}

} // namespace

int downloadTimeLimitMs(qint64 listedSize)
{
    constexpr qint64 kBytesPerSecond = 64 * 1024;
    // Rounds up to whole seconds: 65537 bytes give 2 extra seconds, so 12000 ms, while zero or a
    // negative size leaves 10000 ms.
    const qint64 extraSeconds
        = (std::max<qint64>(listedSize, 0) + kBytesPerSecond - 1) / kBytesPerSecond;
    return int(std::min<qint64>(kListTimeLimitMs + extraSeconds * 1000, INT_MAX));
}

bool isDriverFileName(const QString &name)
{
    if (!ValidateFileName(name) || name.contains(QStringLiteral("..")))
        return false;
    const QString suffix = QFileInfo(name).suffix().toLower();
    return suffix == u"wcd" || suffix == u"ver" || suffix == u"def";
}

QStringList remoteListLines(const QByteArray &bytes)
{
    QString text = fromCp1252(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines;
    for (const QString &line : text.split(u'\n')) {
        if (!line.isEmpty())
            lines.append(line.toLower());
    }
    return lines;
}

RemoteFile classifyRemoteLine(const QString &line, const QString &baseUrl, const QString &drivers)
{
    const QStringList fields = line.split(u',');
    RemoteFile file;
    // A missing field reads as empty, so a short line is no error here.
    file.name = fields.value(0).trimmed().toLower();
    file.siteDate = fields.value(1).trimmed();
    file.siteSize = fields.value(2).trimmed();
    if (!isDriverFileName(file.name)) {
        file.status = RemoteFileStatus::Refused;
        return file;
    }
    file.url = baseUrl + u'/' + file.name;

    const QString local = resolveFileName(drivers + u'/' + file.name);
    const QFileInfo info(local);
    if (!isInsideFolder(local, drivers) || !info.isFile()) {
        file.status = RemoteFileStatus::New;
        return file;
    }
    const QDate localDate = info.lastModified().date();
    file.localDate = localDate.toString(kDateFormat);
    file.localSize = QString::number(info.size());
    const QDate siteDate = readDate(file.siteDate);
    // Whole days count, not sizes: the same day gives 0 and Ok, the next day 1 and Newer.
    const bool newer = !siteDate.isValid() || localDate.daysTo(siteDate) > 0;
    file.status = newer ? RemoteFileStatus::Newer : RemoteFileStatus::Ok;
    return file;
}
