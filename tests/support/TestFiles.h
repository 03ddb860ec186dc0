#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>
#include <map>

// Writes `bytes` as the whole of the file at `path`; the test fails when it cannot.
inline void writeTestFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
    file.write(bytes);
}

// The whole of the file at `path`, byte for byte; "<missing>" when it cannot be read, so
// a missing file never compares equal to an empty one.
inline QByteArray readTestFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The folder made afresh holding exactly these files, by name.
inline void writeTestFolder(const QString &folder, const std::map<QString, QByteArray> &files)
{
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    for (const auto &[name, content] : files)
        writeTestFile(folder + u'/' + name, content);
}
