/*
 * Checks what the simulator puts on the line while faults are set, and what its request log
 * records. A fault is written as text or built in code and handed to the simulator; exchange or
 * silenceAfter then shows the bytes a master would receive. Faults stay set between requests, so
 * the table tests clear them before each row. The log ties the two together: it numbers the
 * attempts at a request, and that number can decide whether a fault applies. The last tests use
 * the same fixture without faults to check the log itself.
 */
#include "DriveLine.h"
#include "tests/support/SimulatedDrives.h"

#include <chrono>

using namespace wire;
using sim::basicVariable;
using sim::Fault;
using sim::Outcome;
using sim::parameter;

namespace {

using Faults = DriveLine;

// A 13-byte read answer completed with its check character, the XOR of bytes 2..12.
QByteArray withCheck(QByteArray answer)
{
    // Needs the answer without its check character; address and STX stay out of the sum. Turning
    // 02800 into 02801 in the clean answer, whose check is 0x00, flips the lowest bit and gives
    // 0x01.
    char check = 0;
    for (int i = 2; i < answer.size(); ++i)
        check ^= answer[i];
    return answer + check;
}

Fault parsed(const QString &faultText)
{
    // A text that does not parse is reported with its message, and the test goes on with a default
    // Fault.
    QString error;
    const auto fault = Fault::parse(faultText, &error);
    EXPECT_TRUE(fault.has_value()) << qPrintable(faultText) << ": " << qPrintable(error);
    return fault.value_or(Fault());
}

// The check character is a NUL byte that counts as data: the array is 14 bytes long.
const QByteArray kClean = frame("A<STX>02800=1234<ETX><00>");

TEST_F(Faults, eachFaultSpoilsAReadAnswerItsOwnWay)
{
    const QByteArray body = kClean.left(13);
    struct Case
    {
        const char *faultText;
        QByteArray answer;
    };
    // Without a number, short drops the last byte, while short=5 keeps the first five. Likewise
    // wrong-address answers as the next address, B after A, and wrong-address=9 as I. Rows using
    // withCheck expect a check that fits the altered bytes, so the receiver meets one defect, not
    // two. Address and STX lie outside the check, so changing them leaves it as it was.
    const Case cases[] = {
        {"silence", {}},
        {"short", kClean.left(13)},
        {"short=5", kClean.left(5)},
        {"extra", kClean + '0'},
        {"extra=7f", kClean + '\x7f'},
        {"wrong-address", 'B' + kClean.mid(1)},
        {"wrong-address=9", 'I' + kClean.mid(1)},
        {"wrong-code", withCheck(frame("A<STX>02801=1234<ETX>"))},
        {"wrong-code=00B00", withCheck(frame("A<STX>00B00=1234<ETX>"))},
        {"no-stx", "A " + kClean.mid(2)},
        {"no-equals", withCheck(frame("A<STX>02800<20>1234<ETX>"))},
        {"no-etx", withCheck(frame("A<STX>02800=1234<20>"))},
        {"bad-check", body + '\x01'},
        {"nak", writeAnswer(1, NAK)},
        {"foreign-ack=2", 'B' + kClean.mid(1)},
        {"unsolicited", "~~" + kClean},
        {"unsolicited=0d0a", "\r\n" + kClean},
    };
    for (const Case &c : cases) {
        simulator->clearFaults();
        simulator->addFault(parsed(QStringLiteral("%1 address=1 item=P100").arg(c.faultText)));
        const QByteArray answer = c.answer.isEmpty()
            ? silenceAfter(readRequest(1, "02800"))
            : exchange(readRequest(1, "02800"), int(c.answer.size()));
        EXPECT_EQ(answer, c.answer) << c.faultText;
        // The log names a fault without its argument: short=5 is logged as short.
        EXPECT_EQ(simulator->log().back().faults,
            QStringList{QString::fromLatin1(c.faultText).section(u'=', 0, 0)})
            << c.faultText;
    }
}

TEST_F(Faults, writeFaultsSpoilTheAnswerAndOnlySilenceAndNakKeepTheValueOut)
{
    struct Case
    {
        const char *faultText;
        QByteArray answer;
        bool stored;
    };
    // A write answer is two bytes, the address and ACK or NAK, with no check character. So
    // bad-check turns the second byte into ? and short leaves the address alone.
    const Case cases[] = {
        {"silence", {}, false},
        {"nak", writeAnswer(1, NAK), false},
        {"foreign-ack", writeAnswer(2, ACK), true},
        {"foreign-ack=5", writeAnswer(5, ACK), true},
        {"wrong-address", writeAnswer(2, ACK), true},
        {"short", "A", true},
        {"extra", writeAnswer(1, ACK) + '0', true},
        {"bad-check", "A?", true},
        {"unsolicited", "~~" + writeAnswer(1, ACK), true},
    };
    // Counts up before each write, so the new value differs from what P100 held and a value kept
    // out cannot pass for a stored one.
    quint16 value = 0x0100;
    for (const Case &c : cases) {
        simulator->clearFaults();
        simulator->addFault(
            parsed(QStringLiteral("%1 address=1 item=P100 request=write").arg(c.faultText)));
        const auto before = simulator->value(1, parameter(100));
        ++value;
        const QByteArray answer = c.answer.isEmpty()
            ? silenceAfter(writeRequest(1, "02800", value))
            : exchange(writeRequest(1, "02800", value), int(c.answer.size()));
        EXPECT_EQ(answer, c.answer) << c.faultText;
        EXPECT_EQ(simulator->value(1, parameter(100)), c.stored ? value : before) << c.faultText;
    }
    // A write fault leaves reads alone.
    EXPECT_EQ(exchange(readRequest(1, "02800")).size(), 14);
}

TEST_F(Faults, aFaultTouchesOnlyItsAddressItemAndKindOfRequest)
{
    // The read of P100 gets 0x01 where the sound check is 0x00. The next requests escape: P000 by
    // its item, drive 2 by its address, the write by its kind.
    simulator->addFault(
        Fault(sim::FaultKind::BadCheck).at(1).on(parameter(100)).onlyFor(sim::RequestKind::Read));
    EXPECT_EQ(exchange(readRequest(1, "02800")).back(), '\x01');
    EXPECT_EQ(exchange(readRequest(1, "01800")), frame("A<STX>01800=0000<ETX><07>"));
    EXPECT_EQ(exchange(readRequest(2, "01A23")), frame("B<STX>01A23=0069<ETX>p"));
    EXPECT_EQ(exchange(writeRequest(1, "02800", 7), 2), writeAnswer(1, ACK));
}

// Flood and drip put bytes on the line unasked, and the drives go on answering.
TEST_F(Faults, lineFaultsSendGarbageUnaskedUntilTheyAreCleared)
{
    for (const char *text : {"flood=7e7f", "drip=20"}) {
        SCOPED_TRACE(text);
        const Fault fault = parsed(QLatin1String(text));
        EXPECT_TRUE(fault.isLineFault());
        // A line fault belongs to no request, so it matches none, even a first read at a drive
        // that exists.
        EXPECT_FALSE(fault.matches(1, parameter(100), sim::RequestKind::Read, 1));
    }
    // The values used when the text gives no argument.
    EXPECT_EQ(parsed("drip").delayMs(), 500);
    EXPECT_EQ(parsed("flood").lineBytes(), "~");
    for (const char *bad : {"drip=0", "drip=x", "flood=zz"})
        EXPECT_FALSE(Fault::parse(QLatin1String(bad)).has_value()) << bad;

    simulator->addFault(parsed("drip=20"));
    platform::sleepMs(200);
    const QByteArray dripped = port->readAll();
    // One byte per 20 ms makes about 10 in 200 ms; the bounds leave room for uneven sleeps.
    EXPECT_GE(dripped.size(), 5);
    EXPECT_LE(dripped.size(), 12);
    EXPECT_EQ(dripped, QByteArray(dripped.size(), '~'));

    simulator->clearFaults();
    simulator->addFault(parsed("flood=7e7f"));
    platform::sleepMs(100);
    const QByteArray flooded = port->readAll();
    // At 9600 baud and 10 bits a character, 100 ms would carry about 96 bytes. The flood must
    // exceed that tenfold, so it is not paced by the line settings.
    EXPECT_GE(flooded.size(), 1000);
    EXPECT_TRUE(std::all_of(
        flooded.begin(), flooded.end(), [](char c) { return c == '~' || c == '\x7f'; }));

    simulator->clearFaults();
    // Lets garbage already on its way arrive, so that exchange can discard it before asking.
    platform::sleepMs(50);
    EXPECT_EQ(exchange(readRequest(1, "02800")), kClean) << "the drives answered all along";
    EXPECT_TRUE(simulator->log().back().faults.isEmpty());
}

TEST_F(Faults, failingTheFirstAttemptsCountsTheMastersRepeats)
{
    simulator->addFault(parsed("silence address=1 item=P100 first=2"));
    const QByteArray request = readRequest(1, "02800");
    EXPECT_TRUE(silenceAfter(request).isEmpty());
    EXPECT_TRUE(silenceAfter(request).isEmpty());
    EXPECT_EQ(exchange(request), kClean);
    // Answered soundly, the same request again is a new one: its first attempt passes
    // the fault again only because the fault is for attempts 1 and 2.
    EXPECT_TRUE(silenceAfter(request).isEmpty());
    EXPECT_EQ(exchange(readRequest(1, "00803")).size(), 14);

    const sim::RequestLog log = simulator->log();
    ASSERT_EQ(log.size(), 5u);
    // The third request is answered soundly, which ends the count. The fourth is therefore attempt
    // 1 and silenced again; the fifth asks for another item and has its own count.
    const int attempts[] = {1, 2, 3, 1, 1};
    for (std::size_t i = 0; i < log.size(); ++i)
        EXPECT_EQ(log[i].attempt, attempts[i]) << i;
    EXPECT_EQ(log[0].outcome, Outcome::Silenced);
    EXPECT_EQ(log[2].outcome, Outcome::Answered);
    EXPECT_TRUE(log[2].faults.isEmpty());
}

TEST_F(Faults, aDefectiveAnswerCountsAsAFailedAttemptAndTimesLimitsTheFault)
{
    // times=1 uses the fault up on one answer, so the repeat is sound. attempts=2- begins at the
    // second attempt with no upper end; it does not strike here, because both BV3 reads count as
    // first attempts.
    simulator->addFault(parsed("bad-check item=P100 times=1"));
    simulator->addFault(parsed("wrong-address item=BV3 attempts=2-"));
    const QByteArray p100 = readRequest(1, "02800");
    EXPECT_NE(exchange(p100), kClean);
    EXPECT_EQ(exchange(p100), kClean);
    EXPECT_EQ(exchange(p100), kClean);
    const QByteArray bv3 = readRequest(1, "00803");
    EXPECT_EQ(exchange(bv3).front(), 'A');
    EXPECT_EQ(exchange(bv3).front(), 'A') << "a sound answer starts the count again";
    const sim::RequestLog log = simulator->log();
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[1].attempt, 2);
    EXPECT_EQ(log[2].attempt, 1);
    EXPECT_EQ(log[4].attempt, 1);
}

TEST_F(Faults, aLateAnswerComesAfterItsDelayAndARepeatMeanwhileIsTheNextAttempt)
{
    simulator->addFault(parsed("late=250 address=1 item=P100"));
    const QByteArray request = readRequest(1, "02800");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(silenceAfter(request, 150).isEmpty());
    ASSERT_TRUE(port->waitForBytes(14, 2000));
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(port->readAll(), kClean);
    EXPECT_GE(elapsed, std::chrono::milliseconds(240));

    // The master gives up and asks again before the late answer left: attempt 2.
    simulator->clearLog();
    port->discardBuffers();
    port->write(request);
    // The repeat goes out once the first request is in the log, while its answer is still held
    // back by the delay.
    ASSERT_TRUE(simulator->waitForRequests(1, 1000));
    port->write(request);
    ASSERT_TRUE(simulator->waitForRequests(2, 1000));
    // 28 bytes are two answers of 14: the repeat does not cancel the late answer to the first
    // request.
    EXPECT_TRUE(port->waitForBytes(28, 2000));
    EXPECT_EQ(port->readAll(), kClean + kClean);
    const sim::RequestLog log = simulator->log();
    EXPECT_EQ(log[0].attempt, 1);
    EXPECT_EQ(log[1].attempt, 2);
    EXPECT_EQ(log[0].faults, QStringList{"late"});
}

TEST_F(Faults, aDriveThatLeavesTheLineFallsSilentAndComesBack)
{
    // The drive is copied inside the callback, where the network is at hand. The copy outlives the
    // removal and is put back below.
    const sim::Drive kept = [&] {
        sim::Drive drive;
        simulator->change([&](sim::DriveNetwork &network) { drive = *network.drive(1); });
        return drive;
    }();
    simulator->removeDrive(1);
    EXPECT_TRUE(silenceAfter(readRequest(1, "00900")).isEmpty());
    simulator->setDrive(1, kept);
    EXPECT_EQ(exchange(readRequest(1, "00900")), frame("A<STX>00800=0008<ETX><0E>"));
}

using RequestLogTest = DriveLine;

TEST_F(RequestLogTest, theLogKeepsEveryRequestInOrderWithWhatItAskedAndGot)
{
    EXPECT_TRUE(simulator->log().empty()) << "nothing was sent yet";
    exchange(readRequest(1, "00900"));
    exchange(readRequest(1, "02800"));
    exchange(writeRequest(1, "00807", 3), 2);
    silenceAfter(readRequest(9, "00900"), 100);
    exchange(readRequest(2, "01A23"));

    const sim::RequestLog log = simulator->log();
    ASSERT_EQ(log.size(), 5u);
    struct Expected
    {
        bool read;
        int address;
        sim::ItemId item;
        char typeId;
        Outcome outcome;
    };
    // The type id is the one the request carried, not the drive's own: 00900 is logged with 9
    // although drive 1 has id 8.
    const Expected expected[] = {
        {true, 1, basicVariable(0), '9', Outcome::Answered},
        {true, 1, parameter(100), '8', Outcome::Answered},
        {false, 1, basicVariable(7), '8', Outcome::Acknowledged},
        {true, 9, basicVariable(0), '9', Outcome::NoDrive},
        {true, 2, parameter(23), 'A', Outcome::Answered},
    };
    for (std::size_t i = 0; i < log.size(); ++i) {
        EXPECT_EQ(log[i].isRead(), expected[i].read) << i;
        EXPECT_EQ(log[i].address, expected[i].address) << i;
        EXPECT_EQ(log[i].item, expected[i].item) << i;
        EXPECT_EQ(log[i].typeId, expected[i].typeId) << i;
        EXPECT_EQ(log[i].outcome, expected[i].outcome) << i;
        EXPECT_EQ(log[i].attempt, 1) << i;
        EXPECT_LE(log[0].atMs, log[i].atMs) << i;
    }
    EXPECT_EQ(log[2].value, 3);
    EXPECT_EQ(log[1].frame, readRequest(1, "02800"));
    EXPECT_EQ(log[1].answer, kClean);
    EXPECT_TRUE(log[3].answer.isEmpty());

    // The text form of each entry reads back the same.
    for (const sim::LoggedRequest &entry : log) {
        const auto back = sim::LoggedRequest::fromLine(entry.toLine());
        ASSERT_TRUE(back.has_value()) << qPrintable(entry.toLine());
        EXPECT_EQ(back->toLine(), entry.toLine());
    }
    simulator->clearLog();
    EXPECT_TRUE(simulator->log().empty());
}

// What a test checks "nothing more was sent" against: after a catch-up the log holds every
// whole request written before it, without waiting for answers (address 9 has no drive).
TEST_F(RequestLogTest, aCatchUpReadsEveryRequestWrittenBeforeIt)
{
    // The log must grow by exactly one each round, so a request read late or twice fails at once.
    for (std::size_t count = 1; count <= 20; ++count) {
        ASSERT_TRUE(port->write(readRequest(9, "00900")));
        ASSERT_TRUE(simulator->catchUp(kEventWaitMs));
        ASSERT_EQ(simulator->log().size(), count);
    }
    const QByteArray request = readRequest(1, "02800");
    ASSERT_TRUE(port->write(request.left(4)));
    // The four bytes are held without a log entry. The rest has to follow soon, since a request
    // left incomplete is dropped after a pause.
    ASSERT_TRUE(simulator->catchUp(kEventWaitMs));
    EXPECT_EQ(simulator->log().size(), 20u) << "part of a request is none yet";
    ASSERT_TRUE(port->write(request.mid(4)));
    ASSERT_TRUE(simulator->catchUp(kEventWaitMs));
    ASSERT_EQ(simulator->log().size(), 21u);
    EXPECT_EQ(simulator->log().back().frame, request);

    simulator->stop();
    EXPECT_FALSE(simulator->catchUp(100)) << "a stopped simulator reads nothing";
}

} // namespace
