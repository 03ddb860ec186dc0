/*
 * Brings the program's global settings and records to a known state before a test and closes the
 * link after it. The records are filled first and published last, because link objects load the
 * published copy. The remaining helpers adjust one setting or forward to the shared test support.
 */
#include "DriveCommFixture.h"

#include "common/HandOff.h"
#include "common/Records.h"
#include "common/Settings.h"
#include "common/Texts.h"
#include "drivecomm/LinkAccess.h"
#include "drivecomm/ParameterTable.h"
#include "tests/support/LinkTimeout.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFolders.h"

#include <QDir>
#include <QFile>

void DriveCommTest::SetUp()
{
    TestEnvironment::instance().clearSettings();
    QLocale::setDefault(QLocale::c());
    base = TestEnvironment::instance().makeFolder(QStringLiteral("base"));
    // Ftp and DriversBackup are named in the folders record below but not created here.
    for (const char *folder : {"Projects", "Drivers", "Graphics", "Help", "Media"})
        QDir().mkpath(base + u'/' + QLatin1String(folder));
    MyTarvenhold = tFolders{base, base + "/Drivers", base + "/Graphics", base + "/Help",
        base + "/Projects", base + "/Media", base + "/Ftp", base + "/DriversBackup"};
    MyConf = defaultConf();
    MyConf.strLanguage = QStringLiteral("English");
    MyConf.intSerialPort = kPort;
    MyConf.intTrials = kTrials;
    MyConf.intTelegramTimeout = kTimeoutMs;
    MyProject = tProject{};
    gintLanguage = 1000;
    gintDriveAddress = 0;
    Reset_guDrive();
    for (int address = 1; address <= 30; ++address)
        Reset_guParameter_OneAddress(address);
    // Has to come before publishSettings, so that the published folders already name the shipped
    // drivers.
    useShippedDrivers();
    publishSettings();
}

void DriveCommTest::TearDown()
{
    // The link goes first, while the simulator it talks to still exists.
    SerialPortKill();
    simulator.reset();
    QLocale::setDefault(QLocale::c());
}

void DriveCommTest::publishSettings()
{
    WinReg_SaveMyconf();
    WinReg_SaveMyTarvenhold();
    WinReg_SaveMyProject();
}

void DriveCommTest::useShortTimeout()
{
    useTelegramTimeout(kShortTimeoutMs);
}

void DriveCommTest::useShippedDrivers()
{
    MyTarvenhold.strDrivers = QStringLiteral(SHIPPED_DRIVERS);
}

QString DriveCommTest::useEmptyDrivers()
{
    // Changes the global record only; a test that needs the new folder published must call
    // publishSettings itself.
    MyTarvenhold.strDrivers = TestEnvironment::instance().makeFolder(QStringLiteral("Drivers"));
    return MyTarvenhold.strDrivers;
}

QString DriveCommTest::openProject(const QString &name)
{
    return openTestProject(name);
}

void DriveCommTest::startSimulator(const sim::NetworkDescription &network)
{
    simulator = startSimulatorOnPort(network, kPort);
    // A failed assertion here leaves this helper, not the calling test.
    ASSERT_TRUE(simulator);
}

sim::RequestLog DriveCommTest::requests(std::size_t count) const
{
    return requestsAfter(*simulator, count);
}

QStringList DriveCommTest::items(const sim::RequestLog &log, int address)
{
    return requestedItems(log, address);
}
