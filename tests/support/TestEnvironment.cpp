#include "TestEnvironment.h"

#include <QDir>
#include <QSettings>

TestEnvironment &TestEnvironment::instance()
{
    static TestEnvironment environment;
    return environment;
}

TestEnvironment::TestEnvironment()
    : m_root(QDir::tempPath() + QStringLiteral("/tarvenhold-test-XXXXXX"))
{
    QDir().mkpath(configHome());
    qputenv("XDG_CONFIG_HOME", configHome().toLocal8Bit());
    qputenv("XDG_DATA_HOME", dataHome().toLocal8Bit());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, configHome());
}

QString TestEnvironment::makeFolder(const QString &name) const
{
    const QString path = m_root.path() + u'/' + name;
    QDir(path).removeRecursively();
    QDir().mkpath(path);
    return path;
}

void TestEnvironment::clearSettings() const
{
    const QDir folder(configHome() + QStringLiteral("/Tarvenhold"));
    for (const QString &file : folder.entryList({QStringLiteral("*.ini")}, QDir::Files)) {
        QSettings settings(folder.filePath(file), QSettings::IniFormat);
        settings.clear();
        settings.sync();
    }
}
