/*
 * Checks the serial port from its settings text up to the bytes on the line. Most device tests run
 * over a pseudo terminal: the port number is mapped to its path in the settings, the port opens
 * that path, and the test plays the other end. Modem lines are checked through an in-memory port
 * instead, since a pseudo terminal has none. Several tests measure time, to see that a wait ends
 * early, ends at its limit, or sleeps meanwhile.
 */
#include "platform/SerialPort.h"

#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "tests/support/MemorySerialPort.h"
#include "tests/support/PseudoTerminal.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <thread>

using platform::LineSettings;
using platform::SerialPort;

namespace {

// User and system time of the whole process, all threads included, in seconds.
double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The settings are shared between tests, so a mapping stays until it is overwritten or cleared.
void mapPort(int number, const QString &device)
{
    platform::SettingsStore().save("SerialPorts", QStringLiteral("COM%1").arg(number), device);
}

TEST(LineSettings, parsesTheSettingsTextAndTimesACharacter)
{
    struct Case
    {
        const char *text;
        bool valid;
        int baud = 0;
        char parity = 0;
        int dataBits = 0;
        int stopBits = 0;
        std::int64_t characterNs = 0;
    };
    // A character counts start, data, parity and stop bits. "9600,e,7,1" is 1+7+1+1 = 10 bits, and
    // 10 / 9600 s is 1041666 ns with the rest cut off. "1200,n,8,2" has no parity bit: 1+8+2 = 11
    // bits, 9166666 ns. Blanks and a capital parity letter are accepted.
    const Case cases[] = {
        {"9600,e,7,1", true, 9600, 'e', 7, 1, 1'041'666},
        {"9600, e, 7, 1", true, 9600, 'e', 7, 1, 1'041'666},
        {"19200,E,8,1", true, 19200, 'e', 8, 1, 572'916},
        {"1200,n,8,2", true, 1200, 'n', 8, 2, 9'166'666},
        {"9600,x,7,1", false},
        {"9600,e,9,1", false},
        {"9600,e,7,3", false},
        {"fast,e,7,1", false},
        {"9600,e,7", false},
        {"", false},
    };
    for (const Case &c : cases) {
        const auto parsed = LineSettings::parse(QString::fromLatin1(c.text));
        // An assertion, because the lines below read the parsed value and need it to be there.
        ASSERT_EQ(parsed.has_value(), c.valid) << c.text;
        if (!c.valid)
            continue;
        EXPECT_EQ(parsed->baud, c.baud) << c.text;
        EXPECT_EQ(parsed->parity, c.parity) << c.text;
        EXPECT_EQ(parsed->dataBits, c.dataBits) << c.text;
        EXPECT_EQ(parsed->stopBits, c.stopBits) << c.text;
        EXPECT_EQ(parsed->characterTime().count(), c.characterNs) << c.text;
    }
}

TEST(SerialPortDevice, aPortNumberNamesTheMappedDeviceElseTheSystemPort)
{
    // Earlier mappings would hide the default rule, by which port 1 is ttyS0 and port 4 is ttyS3.
    TestEnvironment::instance().clearSettings();
    EXPECT_EQ(SerialPort::deviceForPort(1), "/dev/ttyS0");
    EXPECT_EQ(SerialPort::deviceForPort(4), "/dev/ttyS3");
    mapPort(4, "/tmp/simulated-drives");
    EXPECT_EQ(SerialPort::deviceForPort(4), "/tmp/simulated-drives");
}

class SerialPortOnPty : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pty.isValid());
        // The mapping has to be saved before the port opens, as the number 5 leads to the terminal
        // only through it.
        mapPort(5, pty.devicePath());
        port = SerialPort::create();
        port->setPortNumber(5);
        ASSERT_TRUE(port->setSettings("9600,e,7,1"));
        ASSERT_TRUE(port->open()) << qPrintable(port->errorString());
    }

    // Declared before the port, so it is destroyed after it and the port closes while its device
    // still exists.
    PseudoTerminal pty;
    std::unique_ptr<SerialPort> port;
};

TEST_F(SerialPortOnPty, bytesTravelBothWaysUnchanged)
{
    // The literal is split because a hex escape takes in all hex digits that follow, and "A01800"
    // would become part of it. The length is 1+6+1 = 8.
    const QByteArray request("\x04"
                             "A01800\x05",
        8);
    ASSERT_TRUE(port->write(request));
    EXPECT_EQ(pty.read(500), request);

    QByteArray answer;
    // All 7-bit values, control characters included: a terminal left in its text mode would change
    // or swallow some, such as carriage return.
    for (int b = 0; b < 128; ++b)
        answer.append(char(b));
    ASSERT_TRUE(pty.write(answer));
    ASSERT_TRUE(port->waitForBytes(answer.size(), 2000));
    EXPECT_EQ(port->bytesWaiting(), answer.size());
    EXPECT_EQ(port->readAll(), answer);
    EXPECT_EQ(port->bytesWaiting(), 0);
}

TEST_F(SerialPortOnPty, discardDropsWhatWasReceived)
{
    ASSERT_TRUE(pty.write("late answer"));
    // Waits for all 11 bytes first; otherwise some could arrive after the discard and spoil the
    // check.
    ASSERT_TRUE(port->waitForBytes(11, 2000));
    port->discardBuffers();
    EXPECT_EQ(port->bytesWaiting(), 0);
    EXPECT_TRUE(port->readAll().isEmpty());
}

TEST_F(SerialPortOnPty, waitingForTooFewBytesTimesOutWithoutBurningTheProcessor)
{
    ASSERT_TRUE(pty.write("12345"));
    const double cpuBefore = cpuSeconds();
    const auto start = platform::tickCount();
    // Five bytes are there and 14 are asked for, so the full 400 ms must pass.
    EXPECT_FALSE(port->waitForBytes(14, 400));
    const auto elapsed = platform::tickCount() - start;
    const double cpu = cpuSeconds() - cpuBefore;
    EXPECT_GE(elapsed, 400u);
    EXPECT_LT(elapsed, 1500u);
    EXPECT_LT(cpu, 0.2) << "the wait must sleep on the device, not poll it";
    // A wait that times out leaves the bytes received so far in place.
    EXPECT_EQ(port->bytesWaiting(), 5);
}

TEST_F(SerialPortOnPty, waitReturnsAsSoonAsTheBytesArrive)
{
    // The answer comes in two halves, at about 100 and 200 ms, so the wait has to go on after the
    // first and end well before its 3000 ms.
    std::thread peer([this] {
        platform::sleepMs(100);
        pty.write("ab");
        platform::sleepMs(100);
        pty.write("cd");
    });
    const auto start = platform::tickCount();
    const bool arrived = port->waitForBytes(4, 3000);
    const auto elapsed = platform::tickCount() - start;
    // Joined before the checks, as a thread still joinable when destroyed would end the program.
    peer.join();
    EXPECT_TRUE(arrived);
    EXPECT_LT(elapsed, 2000u);
    EXPECT_EQ(port->readAll(), "abcd");
}

TEST_F(SerialPortOnPty, anAnswerFasterThanTheLineCouldCarryIsStillTakenBeforeTheDeadline)
{
    // At 300 baud the request and the answer take 700 ms on a line; the wait gives up
    // after 500 ms, asleep the whole time. A peer that is not a line answers at once.
    ASSERT_TRUE(port->setSettings("300,e,7,1"));
    port->close();
    ASSERT_TRUE(port->open());
    std::thread peer([this] {
        // The peer answers only after reading, so the answer cannot arrive before the request is
        // written.
        pty.read(400);
        pty.write("14 bytes here!");
    });
    // 8 bytes out and 14 back are 22 characters of 10 bits, about 733 ms at 300 baud, longer than
    // the 500 ms allowed.
    ASSERT_TRUE(port->write("request!"));
    const bool arrived = port->waitForBytes(14, 500);
    peer.join();
    EXPECT_TRUE(arrived);
    EXPECT_EQ(port->readAll(), "14 bytes here!");
}

TEST_F(SerialPortOnPty, aDeviceHeldByAnotherPortIsRefusedUntilReleased)
{
    auto second = SerialPort::create();
    second->setPortNumber(5);
    // Same number, same device: the fixture's port already holds it.
    EXPECT_FALSE(second->open());
    port->close();
    EXPECT_TRUE(second->open()) << qPrintable(second->errorString());
}

TEST(SerialPortDevice, aMissingDeviceDoesNotOpen)
{
    mapPort(9, "/nonexistent/tty-for-test");
    auto port = SerialPort::create();
    port->setPortNumber(9);
    // After the failed open the other calls must report failure or nothing waiting.
    EXPECT_FALSE(port->open());
    EXPECT_FALSE(port->isOpen());
    EXPECT_FALSE(port->write("x"));
    EXPECT_EQ(port->bytesWaiting(), 0);
    EXPECT_FALSE(port->waitForBytes(1, 10));
}

TEST(SerialPortLines, anInstalledFactoryServesModemLinesAPtyCannotCarry)
{
    // While this object exists, SerialPort::create hands out its in-memory ports; last points to
    // the newest, so the test can play the far end.
    MemorySerialPorts factory;
    auto port = SerialPort::create();
    ASSERT_EQ(port.get(), factory.last);
    EXPECT_FALSE(port->setDtr(true)) << "lines of a closed port do not move";
    ASSERT_TRUE(port->open());
    EXPECT_TRUE(port->setDtr(true));
    EXPECT_TRUE(port->setRts(false));
    // CTS is an input, so it is set from the far end, while DTR and RTS are set by the port
    // itself.
    factory.last->setCts(true);
    EXPECT_TRUE(port->dtr());
    EXPECT_FALSE(port->rts());
    EXPECT_TRUE(port->cts());
    EXPECT_FALSE(port->cd());
}

} // namespace
