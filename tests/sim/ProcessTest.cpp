/*
 * Runs the drive simulator as a separate process and talks to it through the program's own serial
 * port class. Each test writes a network file, starts the simulator on it and checks what comes
 * back: answers on the line, the request log, the printed output or the start error. The port
 * finds the simulator by a port number mapped to its device path, either with --port at the start
 * or with mapToPort() later, and the tests set that mapping before they open the port.
 */
#include "DriveLine.h"
#include "platform/SerialPort.h"
#include "platform/SettingsStore.h"
#include "sim/SimulatorProcess.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <gtest/gtest.h>

namespace {

// The file is closed, and so flushed, when it goes out of scope at the return; a simulator started
// afterwards reads the whole text.
QString writeNetworkFile(const QString &text)
{
    const QString path = TestEnvironment::instance().makeFolder(QStringLiteral("process"))
        + QStringLiteral("/drives.net");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    return path;
}

// Old bytes are dropped first, so the answer belongs to this request. `expected` only says how
// many bytes to wait for: 14 for a full answer (address, STX, five item digits, "=", four value
// digits, ETX, check byte). After at most a second whatever came is returned, so silence shows as
// an empty array.
QByteArray exchange(platform::SerialPort &port, const QByteArray &request, int expected)
{
    port.discardBuffers();
    EXPECT_TRUE(port.write(request));
    port.waitForBytes(expected, 1000);
    return port.readAll();
}

TEST(SimulatorProcess, startsServesLogsAndStopsByItsProcessId)
{
    const QString network = writeNetworkFile(QStringLiteral("[drive 4]\nmodel = KVX-08\n"
                                                            "firmware = 3.05\n"));
    sim::SimulatorProcess simulator;
    QString error;
    ASSERT_TRUE(simulator.start(network, {QStringLiteral("--port"), QStringLiteral("8")}, &error))
        << qPrintable(error);
    const qint64 pid = simulator.processId();
    // kill() takes 0 and negative numbers as process groups, so the id must be positive before it
    // is used below.
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(QFileInfo(simulator.devicePath()).isSymLink());
    EXPECT_EQ(platform::SettingsStore().get(QStringLiteral("SerialPorts"), QStringLiteral("COM8")),
        simulator.devicePath())
        << "--port maps the program's port to the simulator";

    auto port = platform::SerialPort::create();
    port->setPortNumber(8);
    ASSERT_TRUE(port->setSettings(QStringLiteral("9600,e,7,1")));
    ASSERT_TRUE(port->open()) << qPrintable(port->errorString());
    // P023 of a KVX-08 (id "7") holds the firmware in hundredths: 305 = 0x0131.
    EXPECT_EQ(exchange(*port, wire::frame("<EOT>D01723<ENQ>"), 14),
        wire::frame("D<STX>01723=0131<ETX><0A>"));
    // The address is a letter counted from A: D is drive 4, E is 5, which the network file does
    // not describe. Nobody answers.
    EXPECT_EQ(exchange(*port, wire::frame("<EOT>E00900<ENQ>"), 1), QByteArray());
    port->close();

    const sim::RequestLog log = simulator.log();
    // The request without an answer is logged too, hence two entries.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].address, 4);
    EXPECT_EQ(log[0].item, sim::parameter(23));
    EXPECT_EQ(log[0].outcome, sim::Outcome::Answered);
    EXPECT_EQ(log[1].outcome, sim::Outcome::NoDrive);

    EXPECT_TRUE(simulator.stop()) << qPrintable(simulator.output());
    EXPECT_FALSE(simulator.isRunning());
    // Signal 0 delivers nothing and only asks whether the process exists. An ended child that
    // nobody has waited for still exists, so stop() must have collected it.
    EXPECT_NE(::kill(pid_t(pid), 0), 0) << "the process is gone";
    EXPECT_FALSE(QFileInfo(simulator.devicePath()).isSymLink()) << "the link is removed";
}

TEST(SimulatorProcess, aBadNetworkFileStopsItWithTheReason)
{
    const QString network = writeNetworkFile(QStringLiteral("[drive 1]\ntype = Z\n"));
    sim::SimulatorProcess simulator;
    QString error;
    EXPECT_FALSE(simulator.start(network, {}, &error));
    EXPECT_TRUE(error.contains(QLatin1String("line 2: type must be one of"))) << qPrintable(error);
}

TEST(SimulatorProcess, faultsAndPacingComeFromTheCommandLine)
{
    const QString network = writeNetworkFile(QStringLiteral("[drive 1]\ntype = 8\nP100 = 5\n"));
    sim::SimulatorProcess simulator;
    QString error;
    ASSERT_TRUE(simulator.start(network,
        {QStringLiteral("--fault"), QStringLiteral("nak item=P100"), QStringLiteral("--pace")},
        &error))
        << qPrintable(error);
    EXPECT_TRUE(simulator.output().contains(QLatin1String("pacing: 9600 baud")));
    simulator.mapToPort(9);
    auto port = platform::SerialPort::create();
    port->setPortNumber(9);
    ASSERT_TRUE(port->open()) << qPrintable(port->errorString());
    // The file gives P100 the value 5, but the fault answers its read with two bytes, the address
    // and NAK.
    EXPECT_EQ(exchange(*port, wire::frame("<EOT>A02800<ENQ>"), 2), wire::frame("A<NAK>"));
    port->close();
    EXPECT_TRUE(simulator.stop());
}

} // namespace

namespace {

TEST(SimulatorProcess, usr1ExchangesTheDrivesForThoseTheFileNowDescribes)
{
    const QString network = writeNetworkFile(QStringLiteral("[drive 4]\nmodel = KVX-08\n"));
    sim::SimulatorProcess simulator;
    QString error;
    ASSERT_TRUE(simulator.start(network, {}, &error)) << qPrintable(error);
    simulator.mapToPort(8);
    auto port = platform::SerialPort::create();
    port->setPortNumber(8);
    ASSERT_TRUE(port->setSettings(QStringLiteral("9600,e,7,1")));
    ASSERT_TRUE(port->open()) << qPrintable(port->errorString());
    // The 9 as third digit of the item comes back as the drive's own id: 00700=0007 from the
    // KVX-08, 00800=0008 from the KVX-09.
    const QByteArray identify = wire::frame("<EOT>D00900<ENQ>");
    EXPECT_TRUE(exchange(*port, identify, 14).contains("00700=0007"));

    QFile file(network);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[drive 4]\nmodel = KVX-09\nfirmware = 3.10\n");
    // Closed before the signal, so that the simulator finds the finished text and not a file just
    // truncated.
    file.close();
    ASSERT_EQ(::kill(pid_t(simulator.processId()), SIGUSR1), 0);
    // The exchange takes effect between two requests; the program goes on serving.
    QByteArray answer;
    for (int attempt = 0; attempt < 50 && !answer.contains("00800=0008"); ++attempt)
        answer = exchange(*port, identify, 14);
    EXPECT_TRUE(answer.contains("00800=0008")) << answer.constData();
    port->close();
    EXPECT_TRUE(simulator.stop()) << qPrintable(simulator.output());
}

} // namespace
