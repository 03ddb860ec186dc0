// The keypad simulator seen from the PC's side of the line.
#include "sim/KeypadSimulator.h"

#include "platform/SerialPort.h"
#include "tests/support/SimulatedDrives.h"

#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A frame as the PC sends it: command, data byte, address; the check byte right unless
// `spoilCheck`.
QByteArray frame(int command, int data, int address, bool spoilCheck = false)
{
    // The address is sent high byte first, so 300 becomes 1 and 44. The check byte is the
    // exclusive or of bytes 1 to 42, which leaves out the leading byte and the check byte itself.
    QByteArray bytes(44, '\0');
    bytes[0] = 2;
    bytes[33] = char(140);
    bytes[34] = char(command);
    bytes[39] = char(data);
    bytes[40] = char(address / 256);
    bytes[41] = char(address % 256);
    bytes[42] = 3;
    quint8 check = 0;
    for (int i = 1; i <= 42; ++i)
        check ^= quint8(bytes[i]);
    // Flipping the lowest bit is certain to give a wrong check byte, whatever the frame holds.
    bytes[43] = char(spoilCheck ? check ^ 1 : check);
    return bytes;
}

class KeypadLine : public ::testing::Test
{
protected:
    // The keypad has to run first, because the port opens the device path that it provides.
    void SetUp() override
    {
        ASSERT_TRUE(keypad.start());
        port = platform::SerialPort::create();
        port->setDevice(keypad.devicePath());
        port->setSettings(QStringLiteral("19200,e,8,1"));
        ASSERT_TRUE(port->open());
    }

    // Drops leftovers of earlier replies, then waits for the 8 bytes of a full reply. It returns
    // whatever came, so a keypad that stays silent costs the whole timeout and yields an empty
    // array.
    QByteArray exchange(const QByteArray &request, int timeoutMs = 500)
    {
        port->discardBuffers();
        port->write(request);
        port->waitForBytes(8, timeoutMs);
        return port->readAll();
    }

    // Every byte starts as 0x5A, which makes an untouched byte easy to tell from a written one.
    // The port is declared after the keypad and is therefore destroyed before it.
    sim::KeypadSimulator keypad{QByteArray(2048, char(0x5A))};
    std::unique_ptr<platform::SerialPort> port;
};

} // namespace

TEST_F(KeypadLine, readsWritesAndRefusesAFrameWithABadCheckByte)
{
    // The reply holds the data in byte 3, the address in bytes 4 and 5, and a check byte over
    // bytes 1 to 6: 0x5A xor 0x03 is 0x59.
    EXPECT_EQ(exchange(frame(2, 0, 0)), QByteArray::fromHex("0200005a00000359"));
    EXPECT_EQ(exchange(frame(2, 6, 0)).mid(3, 3), QByteArray::fromHex("5a0001"));
    EXPECT_EQ(exchange(frame(1, 0x11, 300)).mid(3, 4), QByteArray::fromHex("06012c03"));
    EXPECT_EQ(quint8(keypad.memory()[300]), 0x11);

    // A spoiled frame gets no reply at all, leaves the memory as it was and is logged as a
    // violation.
    EXPECT_TRUE(exchange(frame(1, 0x22, 301, true), 200).isEmpty());
    EXPECT_EQ(quint8(keypad.memory()[301]), 0x5A);
    ASSERT_EQ(keypad.violations().size(), 1);
    EXPECT_TRUE(keypad.violations().first().startsWith(QLatin1String("check byte")));
}

TEST_F(KeypadLine, writeEndFrame_runsTheSinkWhichMayReadTheMemory)
{
    // Atomic because the test polls it while the sink may be setting it from another thread. Zero
    // means not run yet, which works because the byte written is 0x77.
    std::atomic<int> saved{0};
    keypad.setWriteEndSink([&] { saved = quint8(keypad.memory()[7]); });
    exchange(frame(1, 0x77, 7));

    port->write(frame(0, 0, 0));

    // Waits up to about a second for the sink, and stops as soon as it has saved something.
    for (int i = 0; i < 100 && saved == 0; ++i)
        QThread::msleep(10);
    EXPECT_EQ(saved, 0x77);
    EXPECT_EQ(keypad.frames().last().kind, sim::KeypadFrame::Kind::WriteEnd);
}

// After a catch-up the keypad has logged every whole frame written before it, without
// waiting for its replies.
TEST_F(KeypadLine, aCatchUpReadsEveryFrameWrittenBeforeIt)
{
    for (qsizetype count = 1; count <= 20; ++count) {
        ASSERT_TRUE(port->write(frame(1, 0x10, int(count))));
        ASSERT_TRUE(keypad.catchUp(kEventWaitMs));
        ASSERT_EQ(keypad.frames().size(), count);
    }
    const QByteArray end = frame(0, 0, 0);
    // Sends 20 of the 44 bytes. The catch-up still succeeds but logs no frame until the other 24
    // arrive.
    ASSERT_TRUE(port->write(end.left(20)));
    ASSERT_TRUE(keypad.catchUp(kEventWaitMs));
    EXPECT_EQ(keypad.frames().size(), 20) << "part of a frame is none yet";
    ASSERT_TRUE(port->write(end.mid(20)));
    ASSERT_TRUE(keypad.catchUp(kEventWaitMs));
    ASSERT_EQ(keypad.frames().size(), 21);
    EXPECT_EQ(keypad.frames().last().kind, sim::KeypadFrame::Kind::WriteEnd);
    EXPECT_TRUE(keypad.violations().isEmpty());

    keypad.stop();
    EXPECT_FALSE(keypad.catchUp(100)) << "a stopped keypad reads nothing";
}

TEST(KeypadFaultText, namesEachFault)
{
    sim::KeypadFaults faults;
    QString error;
    // All texts add to the same set of faults, so none may undo an earlier one. A plain refusal
    // counts once, and "always" is stored as -1.
    for (const char *text : {"first=7", "skip=3", "swap=4", "short=2", "trail=5", "silent-after=10",
             "refuse=100", "refuse=0:always", "delay=50"})
        EXPECT_TRUE(sim::addKeypadFault(faults, QString::fromLatin1(text), &error)) << text;
    EXPECT_EQ(faults.firstAddress, 7);
    EXPECT_EQ(faults.skipped, std::set<int>{3});
    EXPECT_EQ(faults.swapped, std::set<int>{4});
    EXPECT_EQ(faults.shortReplyAt, 2);
    EXPECT_EQ(faults.trailingAt, 5);
    EXPECT_EQ(faults.silentAfter, 10);
    EXPECT_EQ(faults.refusals, (std::map<int, int>{{0, -1}, {100, 1}}));
    EXPECT_EQ(faults.delayMs, 50);
    for (const char *text : {"bogus=1", "first=", "first=x", "refuse=-1"})
        EXPECT_FALSE(sim::addKeypadFault(faults, QString::fromLatin1(text), &error)) << text;
}
