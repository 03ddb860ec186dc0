/*
 * Finds the free space of the volume holding a file's folder and formats byte counts for display.
 * The file itself need not exist, but a missing folder or unusable volume gives 0, the same as a
 * full disk.
 */
#include "FreeSpace.h"

#include "ChartLogging.h"

#include <QFileInfo>
#include <QLocale>
#include <QStorageInfo>
#include <cmath>

qint64 freeDiskBytes(const QString &filePath)
{
    const QString folder = QFileInfo(filePath).absolutePath();
    if (!QFileInfo(folder).isDir())
        return 0;
    const QStorageInfo storage(folder);
    if (!storage.isValid() || !storage.isReady()) {
        qCWarning(lcChart) << "no free-space figure for" << folder;
        return 0;
    }
    return std::max<qint64>(storage.bytesFree(), 0);
}

QString formatBytes(double bytes)
{
    QLocale locale;
    // Default options keep the locale's group separators even if the application's locale omits
    // them.
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    return locale.toString(std::round(bytes), 'f', 0) + QStringLiteral(" bytes");
}
