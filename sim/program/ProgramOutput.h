#pragma once

#include <QString>
#include <cstdio>

// What tarvenhold-sim tells its user: a line on standard output, or an error and exit code 1.
inline void say(const QString &line)
{
    std::fputs(qPrintable(line + u'\n'), stdout);
    std::fflush(stdout);
}

inline int failWith(const QString &message)
{
    std::fputs(qPrintable(QStringLiteral("tarvenhold-sim: %1\n").arg(message)), stderr);
    return 1;
}
