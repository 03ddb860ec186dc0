/*
 * Builds a small drive project on disk for each test and offers the file and simulator helpers the
 * tests share. SetUp fills the global records, opens the project, sets the drive and only then
 * publishes everything, because the drive record is written into the open project. A test that
 * changes a record later has to publish again. The simulator is started by the tests that need it,
 * on the port number held in the published options, and sentFrames may be called only after that.
 */
#include "KeypadCopyFixture.h"

#include "common/Records.h"
#include "common/Settings.h"
#include "common/Texts.h"
#include "drivecomm/ParameterTable.h"

#include <QFile>
#include <QLocale>

void KeypadCopyTest::SetUp()
{
    TestEnvironment::instance().clearSettings();
    QLocale::setDefault(QLocale::c());
    base = makeTestBaseFolder(
        QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    MyTarvenhold.strDrivers = QStringLiteral(SHIPPED_DRIVERS);
    MyConf = defaultConf();
    MyConf.strLanguage = QStringLiteral("English");
    MyConf.strSound = QStringLiteral("No");
    MyConf.strSoundClosingWindow = QStringLiteral("No");
    MyConf.strShrinkEffect = QStringLiteral("No");
    MyConf.intSerialPort = kPort;
    MyProject = tProject{};
    gintLanguage = 1000;
    gintDriveAddress = kAddress;
    // The drive and parameter tables are global and outlive a test, so what the previous test
    // loaded is cleared for all 30 addresses.
    Reset_guDrive();
    for (int address = 1; address <= 30; ++address)
        Reset_guParameter_OneAddress(address);
    project = openTestProject(QStringLiteral("Plant"));
    setTestDrive(kAddress, QStringLiteral("KVX-09"), QStringLiteral("2.60"));
    publishSettings();
}

void KeypadCopyTest::TearDown()
{
    keypad.reset();
    QLocale::setDefault(QLocale::c());
}

void KeypadCopyTest::publishSettings()
{
    WinReg_SaveMyconf();
    WinReg_SaveMyTarvenhold();
    WinReg_SaveMyProject();
    ASSERT_TRUE(File_WriteDrive(guDrive[std::size_t(kAddress)]));
}

void KeypadCopyTest::setDriveFirmware(const QString &firmware)
{
    guDrive[std::size_t(kAddress)].strFirmwareVersion = firmware;
    publishSettings();
}

QByteArray KeypadCopyTest::fixture(const QString &name)
{
    return readTestFile(QStringLiteral(KEYPADCOPY_TEST_DATA "/") + name);
}

void KeypadCopyTest::copyFixture(const QString &fixtureName, const QString &name) const
{
    writeTestFile(projectFile(name), fixture(fixtureName));
}

std::map<int, QString> KeypadCopyTest::parameterFile(const QString &path)
{
    std::map<int, QString> entries;
    const QList<QByteArray> lines = readTestFile(path).split('\n');
    for (QByteArray line : lines) {
        line = line.trimmed();
        // Takes "P023=2.60" apart into 23 and "2.60". A line with nothing after the equals sign is
        // five characters long and is left out of the map.
        if (line.size() > 5 && line.startsWith('P') && line.at(4) == '=')
            entries[line.mid(1, 3).toInt()] = QString::fromLatin1(line.mid(5));
    }
    return entries;
}

void KeypadCopyTest::startKeypad(const QByteArray &memory)
{
    keypad = std::make_unique<sim::KeypadSimulator>(memory);
    QString error;
    ASSERT_TRUE(keypad->start(&error)) << qPrintable(error);
    keypad->mapToPort(kPort);
}

QList<sim::KeypadFrame> KeypadCopyTest::sentFrames() const
{
    EXPECT_TRUE(keypad->catchUp(kEventWaitMs)) << "the keypad did not read its line";
    return keypad->frames();
}

QByteArray KeypadCopyTest::keypadMemory()
{
    const QByteArray set = fixture(QStringLiteral("kvx09-260.hmi")).left(512);
    QByteArray last(512, '\0');
    // Stepping by 7 gives 256 different byte values before the pattern repeats, so a shifted or
    // swapped byte shows.
    for (int i = 0; i < 512; ++i)
        last[i] = char(i * 7);
    return set + set + QByteArray(512, char(0xFF)) + last;
}
