#pragma once

#include <QByteArray>
#include <QFile>
#include <unistd.h>

// The process's resident memory in bytes now (0 when /proc cannot tell), for tests and
// benchmarks that show memory staying flat.
inline qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return statm.readAll().split(' ').value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}
