#pragma once

#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

namespace bench {

// Before the application exists: the settings go to `folder`, so the user's own are left
// alone, and windows are drawn offscreen unless QT_QPA_PLATFORM says otherwise.
inline void prepareWindowedBenchmark(const QTemporaryDir &folder)
{
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.filePath(QStringLiteral("config"))));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace bench
