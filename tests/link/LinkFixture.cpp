/*
 * Gives the link tests their surroundings: published options, a simulated drive network behind a
 * port, and a capture of the link's log lines. Options have to be published before a link object
 * is made, because the object loads them at its creation, and the simulator has to be mapped to
 * the port before that object opens it. OnlineLinkTest::SetUp runs the whole sequence: options,
 * simulator, link.
 */
#include "LinkFixture.h"

#include "common/Settings.h"
#include "platform/Clock.h"
#include "tests/support/SimulatedDrives.h"
#include "tests/support/TestEnvironment.h"

#include <QLoggingCategory>

namespace {
// Qt's message handler is a plain function without a user pointer, so it reaches the living
// LinkLog through this one; only one may live at a time.
LinkLog *gLog = nullptr;
}

LinkLog::LinkLog()
{
    gLog = this;
    QLoggingCategory::setFilterRules(QStringLiteral("tarvenhold.link.debug=true"));
    m_previous = qInstallMessageHandler(&LinkLog::handler);
}

LinkLog::~LinkLog()
{
    qInstallMessageHandler(m_previous);
    QLoggingCategory::setFilterRules(QString());
    gLog = nullptr;
}

void LinkLog::handler(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    // Lines of other categories are dropped, not handed on to the previous handler.
    if (gLog && context.category && QLatin1String(context.category) == u"tarvenhold.link")
        gLog->m_lines << message;
}

QStringList LinkLog::rejections() const
{
    QStringList reasons;
    for (const QString &line : m_lines) {
        const qsizetype from = line.indexOf(QLatin1String("rejected ("));
        if (from >= 0) {
            // 10 is the length of "rejected (", so "rejected (time-out)" gives "time-out".
            const qsizetype start = from + 10;
            reasons << line.mid(start, line.indexOf(u')', start) - start);
        }
    }
    return reasons;
}

void LinkTest::SetUp()
{
    TestEnvironment::instance().clearSettings();
    QLocale::setDefault(QLocale::c());
    publishOptions();
}

void LinkTest::TearDown()
{
    QLocale::setDefault(QLocale::c());
}

void LinkTest::publishOptions(int trials, int timeoutMs, int modemDelayMs, int serialPort)
{
    // Starting from the defaults keeps an earlier test's changes to the global MyConf out of this
    // one.
    MyConf = defaultConf();
    MyConf.intTrials = trials;
    MyConf.intTelegramTimeout = timeoutMs;
    MyConf.lngModemDelay = modemDelayMs;
    MyConf.intSerialPort = serialPort;
    WinReg_SaveMyconf();
}

sim::NetworkDescription LinkTest::testNetwork()
{
    using sim::basicVariable;
    using sim::parameter;
    sim::NetworkDescription network;
    // P290 is 0x8000 on drives 1 and 2 alike, so reading both shows that the drive type decides
    // the sign.
    network.drives.emplace(1,
        sim::Drive('8')
            .set(parameter(0), 0)
            .set(parameter(12), 5)
            .set(parameter(100), 0x1234)
            .set(parameter(101), 123)
            .set(parameter(102), 0)
            .setRange(parameter(102), -1000, 1000)
            .set(parameter(103), 0)
            .set(parameter(290), 0x8000)
            .set(parameter(999), 0xFFFF)
            .set(basicVariable(3), 0xFFFF)
            .set(basicVariable(7), 0)
            .setRange(basicVariable(7), 0, 4));
    network.drives.emplace(2, sim::Drive('5').set(parameter(290), 0x8000));
    network.drives.emplace(3,
        sim::Drive('7')
            .set(parameter(2), 0x9000)
            .set(parameter(40), 0xFFFF)
            .set(parameter(41), 0x9000));
    return network;
}

void LinkTest::startSimulator(const sim::NetworkDescription &network)
{
    simulator = std::make_unique<sim::SimulatedNetwork>(network);
    QString error;
    ASSERT_TRUE(simulator->start(&error)) << qPrintable(error);
    simulator->mapToPort(kPort);
}

std::unique_ptr<PellorClass> LinkTest::openLink()
{
    auto link = std::make_unique<PellorClass>();
    // EXPECT, since ASSERT needs a function that returns void.
    EXPECT_TRUE(link->SerialPortOpen());
    return link;
}

sim::RequestLog LinkTest::requests(std::size_t count)
{
    return requestsAfter(*simulator, count);
}

void LinkTest::letLateAnswersArrive(int ms)
{
    platform::sleepMs(ms);
}

void OnlineLinkTest::SetUp()
{
    LinkTest::SetUp();
    startSimulator();
    link = openLink();
}

void OnlineLinkTest::useShortTimeout()
{
    // The old object goes first: at its release it republishes the options it loaded, which would
    // overwrite the short time-out.
    link.reset();
    publishOptions(kTrials, kShortTimeoutMs);
    link = openLink();
}

sim::Fault faultFrom(const QString &text)
{
    QString error;
    const auto fault = sim::Fault::parse(text, &error);
    EXPECT_TRUE(fault.has_value()) << qPrintable(text) << ": " << qPrintable(error);
    return fault.value_or(sim::Fault());
}
