/*
 * Brings the global settings, drive records and open project to a known state before each test,
 * and closes the link and the simulator after it. SetUp changes the globals first and publishes
 * them last, because objects created later load the published copy and not the globals. A test
 * that changes MyConf or MyTarvenhold afterwards therefore calls publishSettings again. SetUp
 * starts no simulator: startSimulator has to run before requests, which dereferences the pointer.
 */
#include "ParametersFixture.h"

#include "common/Records.h"
#include "common/Settings.h"
#include "common/Texts.h"
#include "drivecomm/DriverReader.h"
#include "drivecomm/LinkAccess.h"
#include "drivecomm/ParameterTable.h"
#include "tests/support/LinkTimeout.h"

#include <QDir>

void ParametersTest::SetUp()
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
    MyConf.intTrials = 1;
    MyConf.intTelegramTimeout = kTimeoutMs;
    MyProject = tProject{};
    gintLanguage = 1000;
    gintDriveAddress = 0;
    Reset_guDrive();
    // The parameter tables are globals that outlive a test, so a description loaded by an earlier
    // test would otherwise still be there.
    for (int address = 1; address <= 30; ++address)
        Reset_guParameter_OneAddress(address);
    project = openTestProject(QStringLiteral("Plant"));
    publishSettings();
}

void ParametersTest::TearDown()
{
    // The link closes while the simulator at its other end still exists.
    SerialPortKill();
    simulator.reset();
    QLocale::setDefault(QLocale::c());
}

void ParametersTest::publishSettings()
{
    WinReg_SaveMyconf();
    WinReg_SaveMyTarvenhold();
    WinReg_SaveMyProject();
}

void ParametersTest::useShortTimeout()
{
    useTelegramTimeout(kShortTimeoutMs);
}

void ParametersTest::loadDrive(int address, const QString &model, const QString &firmware)
{
    setTestDrive(address, model, firmware);
    // A fatal assertion leaves only this helper; the calling test runs on after a failed load.
    ASSERT_TRUE(ReadFile_Driver(address)) << qPrintable(model);
}

void ParametersTest::setContents(int address, const std::map<int, QString> &contents)
{
    tParameter &table = guParameter[std::size_t(address)];
    for (int n = 0; n < kParameterCount; ++n) {
        // Only described parameters get "0", while the contents given are stored without that
        // check.
        if (table.blnExists[std::size_t(n)])
            table.strContent[std::size_t(n)] = QStringLiteral("0");
    }
    for (const auto &[n, content] : contents)
        table.strContent[std::size_t(n)] = content;
}

void ParametersTest::startSimulator(const sim::NetworkDescription &network)
{
    simulator = startSimulatorOnPort(network, kPort);
    ASSERT_TRUE(simulator);
}

sim::RequestLog ParametersTest::requests(std::size_t count) const
{
    return requestsAfter(*simulator, count);
}

QStringList ParametersTest::items(const sim::RequestLog &log, int address)
{
    return requestedItems(log, address);
}

QStringList ParametersTest::writes(const sim::RequestLog &log)
{
    QStringList list;
    for (const sim::LoggedRequest &request : log) {
        if (request.isWrite() && request.item)
            list << request.item->toString() + u'=' + QString::number(request.value);
    }
    return list;
}
