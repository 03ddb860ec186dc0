#include "ToolsFixture.h"

#include "platform/SettingsStore.h"

#include <QDir>

QMap<QString, QString> ToolsTest::storedSection(const QString &section)
{
    const platform::SettingsStore settings;
    QMap<QString, QString> values;
    for (const QString &key : settings.keys(section))
        values.insert(key, settings.get(section, key));
    return values;
}

QString ToolsTest::stored(const QString &section, const QString &key)
{
    return platform::SettingsStore().get(section, key, QStringLiteral("<missing>"));
}

void ToolsTest::store(const QString &section, const QString &key, const QString &value)
{
    platform::SettingsStore().save(section, key, value);
}

void ToolsTest::writeDrive(
    int address, const QString &model, const QString &firmware, const QString &tag) const
{
    const QString text = QStringLiteral("[DRIVE]\r\nType=%1\r\nFirmware Version=%2\r\n"
                                        "Nominal Voltage=400-415V\r\nNominal Current=28\r\n"
                                        "Tag=%3\r\nCommercial Reference=\r\nSerial Number=\r\n")
                             .arg(model, firmware, tag);
    writeTestFile(MyProject.strDriveFile[std::size_t(address)], text.toLatin1());
}

QStringList ToolsTest::projectEntries() const
{
    return QDir(folder).entryList(
        QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}
