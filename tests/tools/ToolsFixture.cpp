#include "ToolsFixture.h"

#include "common/HandOff.h"
#include "common/Texts.h"
#include "platform/SettingsStore.h"

#include <QApplication>
#include <QDir>

void ToolsTest::SetUp()
{
    TestEnvironment::instance().clearSettings();
    MyConf = defaultConf();
    MyConf.strLanguage = QStringLiteral("English");
    MyConf.strShrinkEffect = QStringLiteral("No");
    MyProject = tProject{};
    Reset_guDrive();
    gintLanguage = 1000;
    const QString name
        = QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
    base = makeTestBaseFolder(QStringLiteral("base-") + name);
    folder = openTestProject(QStringLiteral("Plant"));
    writeTestFile(MyProject.strMainFile, "[PROJECT]\r\n");

    boxes = std::make_unique<ScriptedMessageBoxes>();
    sounds = std::make_unique<RecordedSounds>();
    script = std::make_unique<ModalScript>();
    m_watchdog.setInterval(20000);
    QObject::connect(&m_watchdog, &QTimer::timeout, [] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->isVisible()) {
                ADD_FAILURE() << "window still open: " << qPrintable(window->objectName());
                window->close();
            }
        }
    });
    m_watchdog.start();
    publish();
}

void ToolsTest::TearDown()
{
    m_watchdog.stop();
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) {
            ADD_FAILURE() << "window left open: " << qPrintable(window->objectName());
            window->close();
        }
    }
    script.reset();
    sounds.reset();
    boxes.reset();
}

void ToolsTest::publish()
{
    SelectLanguage();
    ClassVars_Write();
}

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

bool ToolsTest::played(const QString &wave) const
{
    for (const auto &sound : sounds->played) {
        if (sound.path.endsWith(u'/' + wave))
            return true;
    }
    return false;
}
