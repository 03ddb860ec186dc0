/*
 * Checks writes from the user's text to the value in the drive: parsing under the current locale,
 * scaling by unit, refusing what does not fit in 16 bits, and judging the drive's answer. Text is
 * tested before anything is sent, so a refused write leaves no request in the simulator's log.
 * After sending, silence leads to another attempt, whereas an answer of whatever kind ends the
 * write.
 */
#include "LinkFixture.h"

using namespace wire;
using sim::basicVariable;
using sim::Fault;
using sim::FaultKind;
using sim::parameter;

namespace {

constexpr int kDirect = 7;

using Writes = OnlineLinkTest;

TEST_F(Writes, theUsersTextTravelsAsFourNibblesWithItsCheckCharacter)
{
    struct Case
    {
        QLocale locale;
        const char *text;
        int unit;
        quint16 sent;
    };
    // Negative numbers travel in two's complement: -0.5 in unit 2 is -5, sent as 65536 - 5 =
    // 0xFFFB. Signed and unsigned texts are both accepted, so "-1" and "65535" give the same
    // 0xFFFF.
    const Case cases[] = {
        {kPointLocale, "4660", kDirect, 0x1234}, {kPointLocale, "-1", kDirect, 0xFFFF},
        {kPointLocale, "-32768", kDirect, 0x8000}, {kPointLocale, "65535", kDirect, 0xFFFF},
        {kPointLocale, "8965", kDirect, 0x2305}, // nibbles 2, 3, 0, 5 look like STX, ETX, ENQ
        {kPointLocale, "12.3", 2, 123}, // CurrentF1: x 10
        {kCommaLocale, "12,3", 2, 123}, {kPointLocale, "-0.5", 2, 0xFFFB},
        {kPointLocale, "2.5", kDirect, 2}, // a half goes to the even neighbour
        {kPointLocale, "3.5", kDirect, 4}, {kPointLocale, "6", 61, 100}, // Voltage: x 100 / 6
        {kPointLocale, "100", 43, 16383}, // Percentage: x 16383 / 100
        {kCommaLocale, "1,5", 73, 150}, // P210 = 2: x 100
    };
    link->WriteP210Content(2);
    for (const Case &c : cases) {
        // The default locale decides which decimal separator the text may use; TearDown puts the C
        // locale back after the last case.
        QLocale::setDefault(c.locale);
        simulator->clearLog();
        EXPECT_EQ(link->WriteParameter(1, "8", 103, c.unit, c.text), PellorClass::kWritten)
            << c.text;
        const auto sent = requests(1);
        ASSERT_EQ(sent.size(), 1u) << c.text;
        EXPECT_EQ(sent[0].frame, writeRequest(1, "02803", c.sent)) << c.text;
        EXPECT_EQ(simulator->value(1, parameter(103)), c.sent) << c.text;
    }
}

TEST_F(Writes, aBasicVariableTravelsWithItsOwnCode)
{
    simulator->clearLog();
    EXPECT_EQ(link->WriteBasicVariable(1, "8", 7, kDirect, "2"), PellorClass::kWritten);
    const auto sent = requests(1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].frame, writeRequest(1, "00807", 2));
    EXPECT_EQ(simulator->value(1, basicVariable(7)), 2);
}

TEST_F(Writes, textsThatAreNoNumberOrOutOfRangeAreRefusedWithoutSending)
{
    struct Case
    {
        const char *text;
        int unit;
        int p208;
        qint16 result;
    };
    // The limits apply again after scaling. In unit 2 "7000" becomes 70000, above 65535, and
    // "-4000" becomes -40000, whose low 16 bits would read as 25536. In unit 43 "-201" becomes
    // about -32930, just below -32768.
    const Case cases[] = {
        {"abc", kDirect, 0, PellorClass::kNotNumeric},
        {"", kDirect, 0, PellorClass::kNotNumeric},
        {"1,5", kDirect, 0, PellorClass::kNotNumeric}, // the other separator
        {"70000", kDirect, 0, PellorClass::kOutOfRange},
        {"-32769", kDirect, 0, PellorClass::kOutOfRange},
        {"65536", kDirect, 0, PellorClass::kOutOfRange},
        {"7000", 2, 0, PellorClass::kOutOfRange}, // passes the first test, x 10 does not fit
        // Scaled below -32768 there is no 16-bit integer: its two's complement would be
        // some positive number.
        {"-4000", 2, 0, PellorClass::kOutOfRange},
        {"-201", 43, 0, PellorClass::kOutOfRange},
        {"65535.5", kDirect, 0, PellorClass::kOutOfRange},
        {"900", 67, 0, PellorClass::kOutOfRange}, // a speed without a rated speed
        {"900", 72, 0, PellorClass::kOutOfRange},
    };
    for (const Case &c : cases) {
        link->WriteP208Content(c.p208);
        simulator->clearLog();
        EXPECT_EQ(link->WriteParameter(1, "8", 102, c.unit, c.text), c.result) << c.text;
        // Both kinds of write have to refuse a text with the same code.
        EXPECT_EQ(link->WriteBasicVariable(1, "8", 7, c.unit, c.text), c.result) << c.text;
    }
    EXPECT_FALSE(simulator->waitForRequests(1, 100)) << "nothing was sent";
    EXPECT_TRUE(boxes.boxes().isEmpty());

    // With a rated speed of 1800 the same "900" can be scaled. It goes to P103 because P102
    // accepts only -1000 to 1000 in the simulator, and 4096 would not fit.
    link->WriteP208Content(1800);
    EXPECT_EQ(link->WriteParameter(1, "8", 103, 67, "900"), PellorClass::kWritten);
    EXPECT_EQ(simulator->value(1, parameter(103)), 4096) << "4095.5 goes to the even 4096";
}

TEST_F(Writes, theFirstAnswerEndsAWriteWhateverItSays)
{
    useShortTimeout(); // reads that get no answer
    struct Case
    {
        const char *fault; // on the first attempt only
        qint16 result;
        std::size_t requests;
    };
    // A single byte is enough to end a write: "nak" and "short=1" fail at once here, although a
    // read treats both as a time-out and asks again. Only the cases without an answer in time
    // reach a second request, which then succeeds because the fault covers the first attempt
    // alone.
    const Case cases[] = {
        {"", PellorClass::kWritten, 1},
        {"nak", PellorClass::kNotWritten, 1},
        {"foreign-ack", PellorClass::kNotWritten, 1},
        {"wrong-address", PellorClass::kNotWritten, 1},
        {"bad-check", PellorClass::kNotWritten, 1}, // "?" where ACK belongs
        {"short=1", PellorClass::kNotWritten, 1}, // the address alone
        {"unsolicited", PellorClass::kNotWritten, 1},
        {"silence", PellorClass::kWritten, 2},
        {"late=300", PellorClass::kWritten, 2},
    };
    int value = 10;
    for (const Case &c : cases) {
        simulator->clearFaults();
        if (*c.fault) {
            simulator->addFault(faultFrom(
                QStringLiteral("%1 address=1 item=P102 first=1").arg(QLatin1String(c.fault))));
        }
        simulator->clearLog();
        // A new value each time: the same frame again would count as a repeat.
        const QString text = QString::number(++value);
        EXPECT_EQ(link->WriteParameter(1, "8", 102, kDirect, text), c.result) << c.fault;
        const auto sent = requests(c.requests);
        EXPECT_EQ(sent.size(), c.requests) << c.fault;
        letLateAnswersArrive(QByteArray(c.fault).startsWith("late") ? 250 : 0);
    }
}

TEST_F(Writes, aWriteNobodyAnswersIsTriedEveryAttemptThenFails)
{
    useShortTimeout(); // reads that get no answer
    // Without a limit to first attempts the silence lasts for all three tries, and each one logs
    // its own time-out.
    simulator->addFault(Fault(FaultKind::Silence).at(1).on(parameter(102)));
    simulator->clearLog();
    LinkLog log;
    EXPECT_EQ(link->WriteParameter(1, "8", 102, kDirect, "5"), PellorClass::kNotWritten);
    const auto sent = requests(kTrials);
    ASSERT_EQ(sent.size(), std::size_t(kTrials));
    EXPECT_EQ(sent.back().attempt, kTrials);
    EXPECT_EQ(log.rejections(), QStringList(kTrials, QStringLiteral("time-out")));
}

TEST_F(Writes, aWriteLeavesTheKeptValueAlone)
{
    ASSERT_EQ(link->ReadParameter(1, "8", 101, 2), PellorClass::kReadOk);
    // A write that succeeds and one that is refused both have to leave the number and text of the
    // last read, 12.3, as they were.
    EXPECT_EQ(link->WriteParameter(1, "8", 102, 2, "5.5"), PellorClass::kWritten);
    EXPECT_EQ(link->WriteParameter(1, "8", 102, 2, "abc"), PellorClass::kNotNumeric);
    EXPECT_EQ(link->ReadstrValue(), "12.3");
    EXPECT_DOUBLE_EQ(link->ReaddblValue(), 12.3);
}

} // namespace
