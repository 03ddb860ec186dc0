/*
 * Checks reads from the request on the wire to the value the link object keeps. A typical test
 * prepares a fault or a drive value, clears the simulator's log, reads, and then compares three
 * things: the result code, the requests that arrived, and the kept number and text. Clearing the
 * log just before the read matters, since request counts would otherwise include earlier
 * exchanges. Tests that need other options release the link, publish, and open a new one, in that
 * order.
 */
#include "LinkFixture.h"
#include "platform/Clock.h"

using namespace wire;
using sim::basicVariable;
using sim::Fault;
using sim::FaultKind;
using sim::parameter;

namespace {

constexpr int kDirect = 7; // DirectF0: the drive's integer as it is

using Reads = OnlineLinkTest;

TEST_F(Reads, requestFramesAreByteExact)
{
    struct Case
    {
        int address;
        const char *id;
        bool isParameter;
        int number;
        const char *frame;
    };
    // The address travels as a letter, 1 as A and 3 as C. In a parameter's code the second
    // character is the hundreds digit plus one in hexadecimal, followed by the type id and the
    // last two digits: P999 on id 8 has 9 + 1 = A, then 8, then 99, giving 0A899. A basic variable
    // has 0 in that second place, so variable 3 is 00803 and cannot be confused with P003.
    const Case cases[] = {
        {1, "8", true, 0, "<EOT>A01800<ENQ>"},
        {1, "8", true, 12, "<EOT>A01812<ENQ>"},
        {1, "8", true, 100, "<EOT>A02800<ENQ>"},
        {1, "8", true, 999, "<EOT>A0A899<ENQ>"},
        {1, "8", false, 3, "<EOT>A00803<ENQ>"},
        {1, "9", false, 0, "<EOT>A00900<ENQ>"},
        {3, "7", true, 41, "<EOT>C01741<ENQ>"},
    };
    for (const Case &c : cases) {
        simulator->clearLog();
        const qint16 result = c.isParameter
            ? link->ReadParameter(c.address, c.id, c.number, kDirect)
            : link->ReadBasicVariable(c.address, c.id, c.number, kDirect);
        EXPECT_EQ(result, PellorClass::kReadOk) << c.frame;
        const auto log = requests(1);
        ASSERT_EQ(log.size(), 1u) << c.frame;
        EXPECT_EQ(log[0].frame, frame(c.frame)) << c.frame;
    }
}

TEST_F(Reads, parametersAreSignedButForTheUnsignedOnesAndBasicVariablesAreNot)
{
    struct Case
    {
        int address;
        const char *id;
        bool isParameter;
        int number;
        double value;
    };
    // The same bits read differently by item: 0xFFFF is -1 in P999 but 65535 in basic variable 3,
    // and 0x9000 is 36864 in P002 of drive 3 but 36864 - 65536 = -28672 in its P041.
    const Case cases[] = {
        {1, "8", true, 290, 32768}, // P290 of a KVX-09 is unsigned
        {2, "5", true, 290, -32768}, // of a KVX-06 it is not
        {1, "8", true, 999, -1},
        {1, "8", true, 100, 0x1234},
        {3, "7", true, 2, 0x9000}, // P002 and P040 of a KVX-08 are unsigned
        {3, "7", true, 40, 65535},
        {3, "7", true, 41, 0x9000 - 65536},
        {1, "8", false, 3, 65535},
    };
    for (const Case &c : cases) {
        const qint16 result = c.isParameter
            ? link->ReadParameter(c.address, c.id, c.number, kDirect)
            : link->ReadBasicVariable(c.address, c.id, c.number, kDirect);
        ASSERT_EQ(result, PellorClass::kReadOk) << c.address << " " << c.number;
        EXPECT_EQ(link->ReaddblValue(), c.value) << c.address << " " << c.number;
        EXPECT_EQ(link->ReadstrValue(), QString::number(c.value)) << c.address << " " << c.number;
    }
}

TEST_F(Reads, everyDefectiveAnswerIsRejectedForItsReasonAndAskedAgain)
{
    useShortTimeout(); // reads that get no answer
    struct Case
    {
        const char *fault;
        const char *reason;
    };
    const Case cases[] = {
        {"silence", "time-out"},
        {"short", "time-out"}, // 13 bytes never make an answer
        {"nak", "time-out"},
        {"extra", "length"},
        {"unsolicited", "length"},
        {"wrong-address", "address"},
        {"no-stx", "STX"},
        {"wrong-code", "code"},
        {"wrong-code=0a899", "code"}, // letter case counts
        {"no-equals", "\"=\""},
        {"no-etx", "ETX"},
        {"bad-check", "check character"},
        {"late=300", "time-out"},
    };
    for (const Case &c : cases) {
        simulator->clearFaults();
        simulator->addFault(
            faultFrom(QStringLiteral("%1 address=1 item=P999 first=1").arg(c.fault)));
        // The fault is bound to P999, so this read of P100 does not use it up. It replaces the -1
        // kept from the preceding case with 4660, so the -1 expected below can only come from the
        // new answer.
        link->ReadParameter(1, "8", 100, kDirect); // something else is kept before
        simulator->clearLog();
        // Created after the preparing read, so that it holds the rejections of the P999 read
        // alone.
        LinkLog log;

        EXPECT_EQ(link->ReadParameter(1, "8", 999, kDirect), PellorClass::kReadOk) << c.fault;
        EXPECT_EQ(link->ReaddblValue(), -1) << c.fault;
        const auto sent = requests(2);
        ASSERT_EQ(sent.size(), 2u) << c.fault;
        EXPECT_EQ(sent[0].frame, frame("<EOT>A0A899<ENQ>")) << c.fault;
        EXPECT_EQ(sent[1].frame, sent[0].frame) << c.fault;
        EXPECT_EQ(sent[1].attempt, 2) << c.fault;
        EXPECT_EQ(log.rejections(), QStringList{QString::fromLatin1(c.reason)}) << c.fault;
        // The late answer comes 300 ms after its request, while the read gives up on it after 120
        // ms. Up to 180 ms can remain, and without this wait the answer would fall into the next
        // case.
        letLateAnswersArrive(QByteArray(c.fault).startsWith("late") ? 250 : 0);
    }
}

TEST_F(Reads, aReadWithNoValidAnswerFailsAfterItsAttemptsAndKeepsThePreviousValue)
{
    // P101 holds 123, which unit 2 scales to 12.3; this is the value the failed read must leave in
    // place.
    ASSERT_EQ(link->ReadParameter(1, "8", 101, 2), PellorClass::kReadOk); // CurrentF1
    ASSERT_EQ(link->ReadstrValue(), "12.3");
    // No limit to first attempts here, so each of the three tries gets a bad check character and
    // the read runs out of attempts.
    simulator->addFault(Fault(FaultKind::BadCheck).at(1).on(parameter(100)));
    simulator->clearLog();

    EXPECT_EQ(link->ReadParameter(1, "8", 100, kDirect), PellorClass::kReadFailed);

    const auto sent = requests(kTrials);
    ASSERT_EQ(sent.size(), std::size_t(kTrials));
    EXPECT_EQ(sent.back().attempt, kTrials);
    EXPECT_EQ(link->ReadstrValue(), "12.3");
    EXPECT_DOUBLE_EQ(link->ReaddblValue(), 12.3);
}

TEST_F(Reads, anAnswerLateByLessThanTheTimeOutIsTakenAndOneLateByMoreIsNot)
{
    useShortTimeout();
    // 120 - 60 = 60 ms is inside the time-out. The second fault waits 120 + 60 = 180 ms, beyond
    // it, and is limited to the first attempt so that the repeated request gets a prompt answer.
    simulator->addFault(
        Fault(FaultKind::Late).delay(kShortTimeoutMs - 60).at(1).on(parameter(100)));
    simulator->clearLog();
    EXPECT_EQ(link->ReadParameter(1, "8", 100, kDirect), PellorClass::kReadOk);
    EXPECT_EQ(requests(1).size(), 1u) << "taken on the first attempt";

    simulator->clearFaults();
    simulator->addFault(Fault(FaultKind::Late)
                            .delay(kShortTimeoutMs + 60)
                            .at(1)
                            .on(parameter(100))
                            .firstAttempts(1));
    simulator->clearLog();
    LinkLog log;
    EXPECT_EQ(link->ReadParameter(1, "8", 100, kDirect), PellorClass::kReadOk);
    EXPECT_EQ(requests(2).size(), 2u) << "asked again after the time-out";
    EXPECT_EQ(log.rejections(), QStringList{"time-out"});
    letLateAnswersArrive();

    // The late answer came after all, with the old value; the next exchange flushes it
    // and is not fooled by it.
    simulator->clearFaults();
    // A changed value tells the answers apart: the late one carried 0x1234, so taking it for the
    // new answer would show in the number.
    simulator->setValue(1, parameter(100), 0x4321);
    EXPECT_EQ(link->ReadParameter(1, "8", 100, kDirect), PellorClass::kReadOk);
    EXPECT_EQ(link->ReaddblValue(), 0x4321);
}

TEST_F(Reads, theIdentificationAcceptsEveryKnownTypeIdAndNothingElse)
{
    // The ids are 18 consecutive ASCII characters, so the value a drive reports is its id minus
    // '0': '8' gives 8 and 'A' gives 65 - 48 = 17. The loops count to 18 because the array also
    // holds the terminating null.
    const char ids[] = "0123456789:;<=>?@A";
    sim::NetworkDescription network;
    for (int i = 0; i < 18; ++i)
        network.drives.emplace(i + 1, sim::Drive(ids[i]));
    // Released before the simulator is replaced, so that no link object still has the port open
    // when the new network is mapped to it.
    link.reset();
    startSimulator(network);
    link = openLink();

    for (int i = 0; i < 18; ++i) {
        // Id "9" with variable 0 is the identification request: drives answer it whatever their
        // own id, and with that id in the code.
        EXPECT_EQ(link->ReadBasicVariable(i + 1, "9", 0, kDirect), PellorClass::kReadOk) << ids[i];
        EXPECT_EQ(link->ReaddblValue(), ids[i] - '0') << ids[i];
    }

    // Any of the 18 ids answers the identification; the rest of the code must be zeros.
    struct Case
    {
        const char *code;
        qint16 result;
    };
    // '/' comes just before '0' in ASCII and 'B' just after 'A', so these cases test both ends of
    // the accepted range.
    const Case cases[] = {
        {"00A00", PellorClass::kReadOk},
        {"00@00", PellorClass::kReadOk},
        {"00B00", PellorClass::kReadFailed},
        {"00/00", PellorClass::kReadFailed},
        {"01000", PellorClass::kReadFailed},
        {"00001", PellorClass::kReadFailed},
    };
    for (const Case &c : cases) {
        simulator->clearFaults();
        simulator->addFault(faultFrom(QStringLiteral("wrong-code=%1 address=1").arg(c.code)));
        EXPECT_EQ(link->ReadBasicVariable(1, "9", 0, kDirect), c.result) << c.code;
    }
    // Asked with its own id, a drive must answer with exactly that code.
    simulator->clearFaults();
    // The drive at address 9 has id '8'. 00900 carries a known id and would pass as an
    // identification, but this request names id 8, so only 00800 will do.
    simulator->addFault(faultFrom(QStringLiteral("wrong-code=00900 address=9")));
    EXPECT_EQ(link->ReadBasicVariable(9, "8", 0, kDirect), PellorClass::kReadFailed);
}

TEST_F(Reads, inModemModeTheAnswerWaitStartsAfterTheModemDelay)
{
    link.reset();
    // One attempt, so that a retry cannot hide a missed answer. The answer takes 120 + 100 = 220
    // ms: within the 150 + 120 = 270 ms allowed in modem mode, beyond the 120 ms allowed without
    // it.
    publishOptions(1, kShortTimeoutMs, 150);
    link = openLink();
    simulator->addFault(
        Fault(FaultKind::Late).delay(kShortTimeoutMs + 100).at(1).on(parameter(100)));

    link->IndicateModem(true);
    EXPECT_EQ(link->ReadParameter(1, "8", 100, kDirect), PellorClass::kReadOk);
    link->IndicateModem(false);
    EXPECT_EQ(link->ReadParameter(1, "8", 100, kDirect), PellorClass::kReadFailed);
    letLateAnswersArrive();

    // Set again just before the release, to show that the mode belongs to the object and is not
    // carried over with the options.
    link->IndicateModem(true);
    link.reset();
    link = openLink(); // a new object starts without modem mode
    EXPECT_EQ(link->ReadParameter(1, "8", 100, kDirect), PellorClass::kReadFailed);
    letLateAnswersArrive();
}

TEST_F(Reads, aReadWhoseTextIsNoNumberKeepsTheNumberZero)
{
    ASSERT_EQ(link->ReadParameter(1, "8", 100, kDirect), PellorClass::kReadOk);
    ASSERT_EQ(link->ReaddblValue(), 0x1234);

    // Unit 73 takes its number of decimals from P210. With 7 the read itself succeeds but its text
    // is empty, and the number drops to 0. That differs from a failed read, which keeps the
    // previous value.
    link->WriteP210Content(7); // no number of decimals
    EXPECT_EQ(link->ReadParameter(1, "8", 101, 73), PellorClass::kReadOk);
    EXPECT_EQ(link->ReadstrValue(), "");
    EXPECT_EQ(link->ReaddblValue(), 0);

    // Brings back a number other than 0, as the case above left 0 and the next check would
    // otherwise prove nothing.
    ASSERT_EQ(link->ReadParameter(1, "8", 100, kDirect), PellorClass::kReadOk);
    EXPECT_EQ(link->ReadParameter(1, "8", 101, 0), PellorClass::kReadOk) << "an unknown unit";
    EXPECT_EQ(link->ReadstrValue(), "");
    EXPECT_EQ(link->ReaddblValue(), 0);
}

TEST_F(Reads, theBitTextOfADigitalInputReadsAsADecimalNumberButForP012AndP013OfAKvx09)
{
    constexpr int kDI1DI8 = 75;
    // 5 is 101 in binary. Its bit text, read as a decimal number, gives 101, while P012, which
    // also holds 5, gives 5.
    simulator->setValue(1, parameter(0), 5);
    ASSERT_EQ(link->ReadParameter(1, "8", 0, kDI1DI8), PellorClass::kReadOk);
    EXPECT_EQ(link->ReadstrValue(), "00000101");
    EXPECT_EQ(link->ReaddblValue(), 101);

    ASSERT_EQ(link->ReadParameter(1, "8", 12, kDI1DI8), PellorClass::kReadOk);
    EXPECT_EQ(link->ReadstrValue(), "00000101");
    EXPECT_EQ(link->ReaddblValue(), 5);
}

TEST_F(Reads, theUnknownUnitMessageComesOncePerUnitCodeAndObject)
{
    for (int poll = 0; poll < 4; ++poll) {
        // Units 0 and 77 are both unknown. Eight reads give two boxes, one for each code, so
        // polling does not flood the user.
        link->ReadParameter(1, "8", 100, 0);
        link->ReadParameter(1, "8", 100, 77);
    }
    ASSERT_EQ(boxes.boxes().size(), 2);
    EXPECT_EQ(boxes.texts(),
        QStringList(
            2, QStringLiteral("Error in Convert_DoubleToUserNotationString sub procedure")));
    EXPECT_EQ(boxes.boxes()[0].style & 0xFF, 48);
    EXPECT_EQ(boxes.boxes()[0].helpContext, 152);

    link.reset();
    link = openLink();
    link->ReadParameter(1, "8", 100, 0);
    EXPECT_EQ(boxes.boxes().size(), 3) << "a new object tells its user again";
}

TEST_F(Reads, zeroAttemptsSendNothingAndFailAtOnce)
{
    link.reset();
    publishOptions(0);
    link = openLink();
    simulator->clearLog();
    EXPECT_EQ(link->ReadParameter(1, "8", 100, kDirect), PellorClass::kReadFailed);
    EXPECT_EQ(link->WriteParameter(1, "8", 102, kDirect, "5"), PellorClass::kNotWritten);
    EXPECT_FALSE(simulator->waitForRequests(1, 200));
    // P102 starts at 0 and would hold 5 had the write gone out.
    EXPECT_EQ(simulator->value(1, parameter(102)), 0);
}

TEST_F(Reads, anItemTheProtocolCannotNameFailsWithoutSending)
{
    simulator->clearLog();
    // Each call spoils one part of the request and leaves the others valid: the address, the
    // parameter number, the variable number or the id. The result code is the same as for a drive
    // that stays silent, so the missing request is what tells the two apart.
    EXPECT_EQ(link->ReadParameter(32, "8", 100, kDirect), PellorClass::kReadFailed);
    EXPECT_EQ(link->ReadParameter(-1, "8", 100, kDirect), PellorClass::kReadFailed);
    EXPECT_EQ(link->ReadParameter(1, "8", 1000, kDirect), PellorClass::kReadFailed);
    EXPECT_EQ(link->ReadBasicVariable(1, "8", 10, kDirect), PellorClass::kReadFailed);
    EXPECT_EQ(link->ReadParameter(1, "", 100, kDirect), PellorClass::kReadFailed);
    EXPECT_EQ(link->WriteParameter(32, "8", 102, kDirect, "1"), PellorClass::kNotWritten);
    EXPECT_FALSE(simulator->waitForRequests(1, 100));
}

} // namespace
