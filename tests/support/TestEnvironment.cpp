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
    // The system's printers out of reach (a print server that is not there): a printout a
    // test does not send to a PDF of its own goes to the PDF file the program names,
    // never to paper, on every machine alike.
    qputenv("CUPS_SERVER", (m_root.path() + QStringLiteral("/no-print-server")).toLocal8Bit());
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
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
