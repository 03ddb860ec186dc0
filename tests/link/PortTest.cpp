/*
 * Checks how a link object gets, keeps and gives up its serial port, and that its reads and writes
 * fail cleanly without one. Tests that need a real exchange or a port that can be held use the
 * simulator; those that look at open attempts, line settings or modem lines put MemorySerialPorts
 * in place before they make the link object, then inspect the last port it handed out.
 */
#include "LinkFixture.h"
#include "platform/Clock.h"
#include "platform/SerialPort.h"
#include "platform/SettingsStore.h"
#include "tests/support/MemorySerialPort.h"

namespace {

using Ports = LinkTest;

void mapPort(int number, const QString &device)
{
    platform::SettingsStore().save("SerialPorts", QStringLiteral("COM%1").arg(number), device);
}

TEST_F(Ports, aMissingDeviceIsNotOkAndDoesNotOpen)
{
    mapPort(9, "/nonexistent/tty-for-link-test");
    // The options must name port 9 too, because SerialPortOpen takes its port from them and not
    // from the number given to IsSerialPortOk.
    publishOptions(kTrials, kTimeoutMs, 5000, 9);
    PellorClass link;
    EXPECT_FALSE(link.IsSerialPortOk(9));
    EXPECT_FALSE(link.SerialPortOpen());
    EXPECT_EQ(link.ReadParameter(1, "8", 100, 7), PellorClass::kReadFailed);
    EXPECT_EQ(link.WriteParameter(1, "8", 100, 7, "1"), PellorClass::kNotWritten);
}

TEST_F(Ports, aPortHeldElsewhereIsNotOkUntilItIsReleased)
{
    startSimulator();
    auto holder = platform::SerialPort::create();
    holder->setPortNumber(kPort);
    ASSERT_TRUE(holder->open());

    PellorClass link;
    EXPECT_FALSE(link.IsSerialPortOk(kPort));
    EXPECT_FALSE(link.SerialPortOpen());

    holder->close();
    EXPECT_TRUE(link.IsSerialPortOk(kPort));
    EXPECT_TRUE(link.SerialPortOpen());
    EXPECT_EQ(link.ReadParameter(1, "8", 100, 7), PellorClass::kReadOk);
}

TEST_F(Ports, openingIsTried21Times5MillisecondsApartButTheTestOnlyOnce)
{
    MemorySerialPorts ports;
    ports.openFails = true;
    PellorClass link;

    EXPECT_FALSE(link.IsSerialPortOk(3));
    EXPECT_EQ(ports.opens, 1);
    EXPECT_EQ(ports.last->portNumber(), 3) << "the object keeps the port it tested";

    // Cleared so that the single open made by IsSerialPortOk is not counted among the tries of
    // SerialPortOpen.
    ports.opens = 0;
    const auto start = platform::tickCount();
    EXPECT_FALSE(link.SerialPortOpen());
    EXPECT_EQ(ports.opens, 21);
    // 21 tries have 20 pauses between them, and 20 x 5 ms is 100 ms.
    EXPECT_GE(platform::tickCount() - start, 100u);
    EXPECT_EQ(ports.last->portNumber(), kPort) << "the options' port";
}

TEST_F(Ports, theLinkOpensAtTheDrivesLineSettings)
{
    MemorySerialPorts ports;
    PellorClass link;
    // The number set here does not survive the opening: the port opened is 7, from the options,
    // not 12.
    link.SetSerialPortNumber(12);
    ASSERT_TRUE(link.SerialPortOpen());
    EXPECT_EQ(ports.opens, 1);
    EXPECT_EQ(ports.last->portNumber(), kPort);
    const platform::LineSettings &settings = ports.last->settings();
    EXPECT_EQ(settings.baud, 9600);
    EXPECT_EQ(settings.parity, 'e');
    EXPECT_EQ(settings.dataBits, 7);
    EXPECT_EQ(settings.stopBits, 1);
    EXPECT_EQ(ports.last->handshaking(), platform::Handshaking::None);
}

TEST_F(Ports, readsAndWritesOnAPortThatIsNotOpenFailWithoutSending)
{
    startSimulator();
    PellorClass link;
    EXPECT_EQ(link.ReadParameter(1, "8", 100, 7), PellorClass::kReadFailed);
    EXPECT_EQ(link.WriteParameter(1, "8", 102, 7, "5"), PellorClass::kNotWritten);
    ASSERT_TRUE(link.SerialPortOpen());
    link.SerialPortClose();
    EXPECT_EQ(link.ReadBasicVariable(1, "8", 3, 7), PellorClass::kReadFailed);
    EXPECT_EQ(link.WriteBasicVariable(1, "8", 7, 7, "1"), PellorClass::kNotWritten);
    // One wait covers all four calls above, the two before the first opening and the two after the
    // closing.
    EXPECT_FALSE(simulator->waitForRequests(1, 100));
}

TEST_F(Ports, releasingAnObjectFreesThePortItLeftOpen)
{
    startSimulator();
    {
        // Left open on purpose: the end of this scope destroys the object without SerialPortClose,
        // so its destructor has to release the port.
        PellorClass forgetful;
        ASSERT_TRUE(forgetful.SerialPortOpen());
    }
    PellorClass next;
    EXPECT_TRUE(next.IsSerialPortOk(kPort));
}

TEST_F(Ports, theModemLinesAndRawBytesGoThroughTheOpenPort)
{
    MemorySerialPorts ports;
    PellorClass link;
    link.WriteDTR(true); // a closed port ignores it
    link.WriteOutput("ATH0\r");
    EXPECT_FALSE(link.ReadDTR());
    EXPECT_TRUE(link.ReadInput().isEmpty());

    ASSERT_TRUE(link.SerialPortOpen());
    link.WriteDTR(true);
    link.WriteRTS(true);
    EXPECT_TRUE(link.ReadDTR());
    EXPECT_TRUE(link.ReadRTS());
    link.WriteRTS(false);
    EXPECT_FALSE(link.ReadRTS());

    // CTS and CD are inputs, so the test sets them from the port's far side, whereas DTR and RTS
    // read back what the link wrote.
    EXPECT_FALSE(link.ReadCTSHolding());
    EXPECT_FALSE(link.ReadCDHolding());
    ports.last->setCts(true);
    ports.last->setCd(true);
    EXPECT_TRUE(link.ReadCTSHolding());
    EXPECT_TRUE(link.ReadCDHolding());

    // \xE9 lies outside ASCII and has to leave as one byte; encoded as UTF-8 it would become two.
    link.WriteOutput(QStringLiteral("ATDT 0\xE9\r"));
    EXPECT_EQ(ports.last->sent(), QByteArray("ATDT 0\xE9\r"));
    ports.last->feed("CONNECT 9600\r\n");
    EXPECT_EQ(link.ReadInput(), "CONNECT 9600\r\n");
    EXPECT_TRUE(link.ReadInput().isEmpty());
}

} // namespace
