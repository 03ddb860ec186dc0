#pragma once

#include <QString>
#include <functional>

// The free space of the disk that holds a chart file, which the acquisition checks before
// a run and at every point of a long one.

// The free bytes of the file system of the file's folder (all of them, not only those
// available to the user); 0 when the query fails, e.g. for a folder that does not exist.
qint64 freeDiskBytes(const QString &filePath);

// Where the window and the run ask for it; tests give fixed amounts.
using FreeSpaceQuery = std::function<qint64(const QString &filePath)>;

// A count of bytes as the disk messages show it: "###,###,###,##0 bytes" with the
// locale's group separator ("123,456,789 bytes").
QString formatBytes(double bytes);
