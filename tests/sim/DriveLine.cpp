/*
 * Puts a simulated drive network at one end of a serial port and the test at the other. startWith
 * replaces both ends, and its order matters: the new simulator is started and mapped to the port
 * number before the port is opened. After that, exchange sends a request and collects the bytes
 * that come back.
 */
#include "DriveLine.h"

sim::NetworkDescription DriveLine::testNetwork()
{
    using namespace sim;
    NetworkDescription network;
    Drive kvx('8');
    kvx.set(parameter(0), 0)
        .set(parameter(100), 0x1234)
        .set(parameter(110), 0)
        .set(parameter(290), 0x8000)
        .set(parameter(999), 0xFFFF)
        .set(parameter(101), 5)
        .setReadOnly(parameter(101))
        .set(parameter(102), 0)
        .setRange(parameter(102), -100, 100)
        .set(parameter(103), 50)
        .setRange(parameter(103), 0, 100)
        .set(basicVariable(3), 7)
        .set(basicVariable(6), 0)
        .set(basicVariable(7), 0)
        .setRange(basicVariable(7), 0, 4);
    network.drives.emplace(1, kvx);
    network.drives.emplace(2, Drive('A').set(parameter(23), 105));
    network.drives.emplace(3, Drive(':').set(parameter(23), 200));
    return network;
}

void DriveLine::startWith(const sim::NetworkDescription &network)
{
    // The old port goes first, before the simulator behind it is replaced.
    port.reset();
    simulator = std::make_unique<sim::SimulatedNetwork>(network);
    QString error;
    ASSERT_TRUE(simulator->start(&error)) << qPrintable(error);
    simulator->mapToPort(kPort);
    openPort();
}

void DriveLine::openPort()
{
    port = platform::SerialPort::create();
    port->setPortNumber(kPort);
    ASSERT_TRUE(port->setSettings(QStringLiteral("9600,e,7,1")));
    ASSERT_TRUE(port->open()) << qPrintable(port->errorString());
}

QByteArray DriveLine::exchange(const QByteArray &request, int expected, int timeoutMs)
{
    // Leftovers of an earlier answer would otherwise be taken for this one.
    port->discardBuffers();
    EXPECT_TRUE(port->write(request));
    // Asking for 64 bytes more than expected gives stray bytes 40 ms to show up. After a timeout,
    // whatever did arrive is returned.
    if (port->waitForBytes(expected, timeoutMs))
        port->waitForBytes(expected + 64, 40);
    return port->readAll();
}
