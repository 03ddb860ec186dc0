#include "DriveLine.h"

using namespace wire;
using sim::basicVariable;
using sim::Outcome;
using sim::parameter;

namespace {

using DriveAnswers = DriveLine;

TEST_F(DriveAnswers, readsAreAnsweredByteForByte)
{
    struct Case
    {
        int drive;
        const char *code;
        std::optional<quint16> value; // put into the item first
        sim::ItemId item;
        QByteArray answer;
    };
    const Case cases[] = {
        {1, "01800", {}, parameter(0), frame("A<STX>01800=0000<ETX><07>")},
        {1, "02800", {}, parameter(100), frame("A<STX>02800=1234<ETX><00>")},
        {1, "0A899", {}, parameter(999), frame("A<STX>0A899=<3F><3F><3F><3F><ETX>w")},
        // Check characters that are control characters themselves.
        {1, "00803", {}, basicVariable(3), frame("A<STX>00803=0007<ETX><STX>")},
        {1, "02810", 0x0006, parameter(110), frame("A<STX>02810=0006<ETX><ETX>")},
        {1, "03890", {}, parameter(290), frame("A<STX>03890=8000<ETX><EOT>")},
        {1, "02810", 0x0000, parameter(110), frame("A<STX>02810=0000<ETX><ENQ>")},
        {2, "01A23", {}, parameter(23), frame("B<STX>01A23=0069<ETX>p")},
    };
    for (const Case &c : cases) {
        if (c.value)
            simulator->setValue(c.drive, c.item, *c.value);
        EXPECT_EQ(exchange(readRequest(c.drive, c.code)), c.answer) << c.code;
    }
}

TEST_F(DriveAnswers, theIdentificationRequestIsAnsweredWithTheDrivesOwnTypeId)
{
    // Bytes 2..6 carry "0", "0", the drive's type id, "0", "0"; the value is its type code.
    EXPECT_EQ(exchange(readRequest(1, "00900")), frame("A<STX>00800=0008<ETX><0E>"));
    EXPECT_EQ(exchange(readRequest(2, "00900")), frame("B<STX>00A00=0011<ETX><7F>"));
    EXPECT_EQ(exchange(readRequest(3, "00900")), frame("C<STX>00:00=000:<ETX><0E>"));
    // Asked with its own id, basic variable 0 echoes the code as any read does.
    EXPECT_EQ(exchange(readRequest(1, "00800")), frame("A<STX>00800=0008<ETX><0E>"));
}

TEST_F(DriveAnswers, writesAreAcknowledgedWhenTheItemTakesTheValueElseRefused)
{
    struct Case
    {
        const char *code;
        sim::ItemId item;
        quint16 value;
        bool accepted;
    };
    const Case cases[] = {
        {"02800", parameter(100), 0x0203, true}, // value nibbles are STX, ETX
        {"02800", parameter(100), 0x0000, true}, // check character EOT
        {"02800", parameter(100), 0x0001, true}, // check character ENQ
        {"02800", parameter(100), 0x0007, true}, // check character ETX
        {"02801", parameter(101), 9, false}, // read-only
        {"02802", parameter(102), 0xFF9C, true}, // -100, limits -100..100 are signed
        {"02802", parameter(102), 0xFF9B, false}, // -101
        {"02802", parameter(102), 100, true}, {"02802", parameter(102), 101, false},
        {"02803", parameter(103), 0xFFFF, false}, // limits 0..100 are unsigned: 65535
        {"02803", parameter(103), 0, true}, {"00807", basicVariable(7), 4, true},
        {"00807", basicVariable(7), 5, false},
        {"00800", basicVariable(0), 3, false}, // the type code is read-only
    };
    for (const Case &c : cases) {
        const auto before = simulator->value(1, c.item);
        EXPECT_EQ(
            exchange(writeRequest(1, c.code, c.value), 2), writeAnswer(1, c.accepted ? ACK : NAK))
            << c.code << " " << c.value;
        EXPECT_EQ(simulator->value(1, c.item), c.accepted ? c.value : before) << c.code;
    }
    // What was written is what is read.
    exchange(writeRequest(1, "02800", 0xBEEF), 2);
    EXPECT_EQ(exchange(readRequest(1, "02800")), frame("A<STX>02800=;>>?<ETX><00>"));
}

TEST_F(DriveAnswers, aWriteFrameThatFailsItsChecksIsRefusedAndChangesNothing)
{
    const QByteArray good = writeRequest(1, "02800", 0x0042);
    QByteArray badCheck = good;
    badCheck[14] = char(badCheck[14] ^ 0x10);
    QByteArray noEtx = good;
    noEtx[13] = '3';
    QByteArray digitValue = good; // value as digit characters instead of raw nibbles
    digitValue[12] = '2';
    for (const QByteArray &frame : {badCheck, noEtx, digitValue}) {
        EXPECT_EQ(exchange(frame, 2), writeAnswer(1, NAK)) << frame.toHex().constData();
        EXPECT_EQ(simulator->value(1, parameter(100)), 0x1234);
        EXPECT_EQ(simulator->log().back().outcome, Outcome::Garbled);
    }
    sim::Policies quiet;
    quiet.garbledWrite = sim::Refusal::Silence;
    simulator->setPolicies(quiet);
    EXPECT_TRUE(silenceAfter(badCheck).isEmpty());
}

TEST_F(DriveAnswers, emptyAddressesAndMissingItemsStaySilent)
{
    const QByteArray silent[] = {
        readRequest(4, "00900"), // no drive at 4
        readRequest(30, "01800"), readRequest(0, "00900"), writeRequest(4, "02800", 1),
        readRequest(1, "02850"), // P150: drive 1 has no such parameter
        readRequest(1, "01A00"), // P000 asked with another drive's type id
        readRequest(1, "0B800"), // no item has this code
    };
    for (const QByteArray &request : silent)
        EXPECT_TRUE(silenceAfter(request).isEmpty()) << request.toHex().constData();
    const sim::RequestLog log = simulator->log();
    ASSERT_EQ(log.size(), std::size(silent));
    EXPECT_EQ(log[0].outcome, Outcome::NoDrive);
    EXPECT_EQ(log[3].outcome, Outcome::NoDrive);
    EXPECT_EQ(log[4].outcome, Outcome::NoSuchItem);
    EXPECT_EQ(log[5].outcome, Outcome::NoSuchItem);
    EXPECT_EQ(log[6].outcome, Outcome::NoSuchItem);
}

TEST_F(DriveAnswers, missingItemsAreRefusedAsThePoliciesSay)
{
    // By default a write to an item the drive lacks is refused, a read is not answered.
    EXPECT_EQ(exchange(writeRequest(1, "02850", 1), 2), writeAnswer(1, NAK));
    sim::Policies policies;
    policies.unknownRead = sim::Refusal::Nak;
    policies.unknownWrite = sim::Refusal::Silence;
    simulator->setPolicies(policies);
    EXPECT_EQ(exchange(readRequest(1, "02850"), 2), writeAnswer(1, NAK));
    EXPECT_TRUE(silenceAfter(writeRequest(1, "02850", 1)).isEmpty());
    EXPECT_FALSE(simulator->value(1, parameter(150)).has_value());
}

TEST_F(DriveAnswers, framesAreFoundByLengthWhateverSurroundsThem)
{
    // Noise before a request, an EOT that starts nothing, and a request whose check
    // character is EOT followed at once by another request.
    const QByteArray noise = QByteArray("xy") + ACK + EOT + '1';
    EXPECT_EQ(exchange(noise + readRequest(1, "02800")), frame("A<STX>02800=1234<ETX><00>"));

    const QByteArray checkIsEot = writeRequest(1, "02800", 0x0000);
    ASSERT_EQ(checkIsEot.back(), EOT);
    EXPECT_EQ(exchange(checkIsEot + readRequest(1, "02800"), 16),
        writeAnswer(1, ACK) + frame("A<STX>02800=0000<ETX><EOT>"));

    // A request cut short is dropped after a pause; the next one is served.
    EXPECT_TRUE(silenceAfter(readRequest(1, "02800").left(6), 300).isEmpty());
    EXPECT_EQ(exchange(readRequest(1, "02800")), frame("A<STX>02800=0000<ETX><EOT>"));
    const sim::RequestLog log = simulator->log();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2].outcome, Outcome::Garbled);
    EXPECT_EQ(log[log.size() - 2].frame, readRequest(1, "02800").left(6));

    // A request that arrives in pieces is one request.
    port->discardBuffers();
    const QByteArray request = readRequest(1, "00803");
    port->write(request.left(3));
    platform::sleepMs(20);
    port->write(request.mid(3));
    ASSERT_TRUE(port->waitForBytes(14, 1000));
    EXPECT_EQ(port->readAll(), frame("A<STX>00803=0007<ETX><STX>"));
}

TEST_F(DriveAnswers, theLineSurvivesThePortBeingOpenedAndClosedAgain)
{
    for (int round = 0; round < 3; ++round) {
        port->close();
        openPort();
        EXPECT_EQ(exchange(readRequest(1, "00803")), frame("A<STX>00803=0007<ETX><STX>"))
            << "round " << round;
    }
}

} // namespace
