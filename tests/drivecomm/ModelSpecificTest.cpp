/*
 * Checks the parameters whose decimals, unit or value depend on another parameter of the same
 * drive. ReadIfExceptionParameter either handles such a parameter, reading the governing one
 * first, or returns false and leaves it to the plain read. Two further functions choose the unit
 * of P169 from the control mode in P202, one from the stored contents and one by asking the drive.
 * Four simulated drives of different models share one link, and each description is loaded into
 * guParameter before the link opens. A separate test covers the splitting of an integer into two
 * bytes.
 */
#include "drivecomm/ModelSpecific.h"

#include "DriveCommFixture.h"
#include "common/Records.h"
#include "drivecomm/DriverReader.h"
#include "drivecomm/LinkAccess.h"
#include "drivecomm/ParameterTable.h"

namespace {

using sim::parameter;

constexpr int kKvx09 = 1, kKvx08 = 2, kDqv04 = 3, kKvx05 = 4;

class ModelSpecific : public DriveCommTest
{
protected:
    void SetUp() override
    {
        DriveCommTest::SetUp();
        sim::NetworkDescription network;
        // P210 gives the decimals of P001 and P529 those of P040, so raw 1234 with 2 shows as
        // 12.34 and raw 456 with 1 as 45.6.
        network.drives.emplace(kKvx09,
            fullDrive('8')
                .set(parameter(210), 2)
                .set(parameter(1), 1234)
                .set(parameter(529), 1)
                .set(parameter(40), 456)
                .set(parameter(202), 3));
        network.drives.emplace(
            kKvx08, fullDrive('7').set(parameter(5), 17500).set(parameter(208), 2000));
        network.drives.emplace(kDqv04,
            fullDrive('@').set(parameter(14), 1).set(parameter(32), 1234).set(parameter(33), 1234));
        network.drives.emplace(kKvx05, fullDrive('4').set(parameter(1), 77));
        startSimulator(network);
        setTestDrive(kKvx09, QStringLiteral("KVX-09"), QStringLiteral("2.60"));
        setTestDrive(kKvx08, QStringLiteral("KVX-08"), QStringLiteral("3.00"));
        setTestDrive(kDqv04, QStringLiteral("DQV-04"), QStringLiteral("1.20"));
        setTestDrive(kKvx05, QStringLiteral("KVX-05"), QStringLiteral("1.30"));
        for (int address : {kKvx09, kKvx08, kDqv04, kKvx05})
            ASSERT_TRUE(ReadFile_Driver(address));
        SerialPortInitialize();
    }

    // The rule's result, the value it left and the items it asked for.
    struct Outcome
    {
        bool handled;
        QString value;
        QString reads;
    };
    // The log is cleared first, so reads lists this call's requests alone. The text in before
    // tells a value left untouched from one that was emptied.
    Outcome read(int address, int n, const QString &before = QStringLiteral("before"))
    {
        gintDriveAddress = address;
        simulator->clearLog();
        QString value = before;
        const bool handled = ReadIfExceptionParameter(n, value);
        return {handled, value, items(requests()).join(u' ')};
    }

    // Removing the parameter makes the drive stop answering for it, for the rest of the test. Pair
    // it with useShortTimeout, or each failing read waits out the full time.
    void silence(int address, int parameterNumber)
    {
        simulator->change(
            [=](sim::DriveNetwork &n) { n.drive(address)->remove(parameter(parameterNumber)); });
    }
};

TEST_F(ModelSpecific, kvx09SpeedIsReadAfterItsDecimalsAreHandedToTheLink)
{
    Outcome o = read(kKvx09, 1);
    EXPECT_TRUE(o.handled);
    EXPECT_EQ(o.value, "12.34");
    EXPECT_EQ(o.reads, "P210 P001");

    QLocale::setDefault(kCommaLocale);
    EXPECT_EQ(read(kKvx09, 1).value, "12,34");
    // The decimals are fetched again at each read: with P210 at 0 the same raw 1234 loses its
    // separator.
    simulator->setValue(kKvx09, parameter(210), 0);
    EXPECT_EQ(read(kKvx09, 1).value, "1234");

    o = read(kKvx09, 40);
    EXPECT_EQ(o.value, "45,6");
    EXPECT_EQ(o.reads, "P529 P040");
}

TEST_F(ModelSpecific, kvx09WithoutItsDecimalsShowsNothing)
{
    useShortTimeout(); // reads that get no answer
    silence(kKvx09, 210);
    // The unanswered P210 is asked twice, then the value is emptied and the call still counts as
    // handled, so the plain read does not step in with wrong decimals.
    const Outcome o = read(kKvx09, 2);
    EXPECT_TRUE(o.handled);
    EXPECT_EQ(o.value, "");
    EXPECT_EQ(o.reads, "P210 P210") << "P002 is not read without its decimals";

    // P529 still answers here, so only the last step fails. Unlike a missing number of decimals,
    // this leaves the caller's text as it was.
    silence(kKvx09, 40);
    const Outcome unanswered = read(kKvx09, 40);
    EXPECT_TRUE(unanswered.handled);
    EXPECT_EQ(unanswered.value, "before") << "only the final read failed";
}

TEST_F(ModelSpecific, kvx08SpeedIsFrequencyTimesScale)
{
    useShortTimeout(); // reads that get no answer
    // The raw product 17500 x 2000 is 35000000, which is shown divided by 10000 as 3500.00.
    Outcome o = read(kKvx08, 2);
    EXPECT_TRUE(o.handled);
    EXPECT_EQ(o.value, "3500.00");
    EXPECT_EQ(o.reads, "P005 P208");
    QLocale::setDefault(kCommaLocale);
    EXPECT_EQ(read(kKvx08, 2).value, "3500,00");
    QLocale::setDefault(QLocale::c());

    // Nothing is computed from a factor that was not read.
    silence(kKvx08, 208);
    o = read(kKvx08, 2);
    EXPECT_TRUE(o.handled);
    EXPECT_EQ(o.value, "");
    // With the first factor missing too, the rule stops after P005 and its repeat and does not ask
    // for P208.
    silence(kKvx08, 5);
    o = read(kKvx08, 2);
    EXPECT_EQ(o.value, "");
    EXPECT_EQ(o.reads, "P005 P005");
}

TEST_F(ModelSpecific, dqv04CurrentLimitsTakeTheUnitP014Selects)
{
    useShortTimeout(); // reads that get no answer
    const struct
    {
        int p014;
        const char *value;
    } cases[] = {{1, "12.3"}, {0, "123.4"}, {2, "before"}};
    // Raw 1234 shows as 12.3 when P014 is 1, the last digit being dropped, and as 123.4 when it is
    // 0. Any other selection, here 2, is handled but leaves the text unchanged.
    for (const auto &c : cases) {
        simulator->setValue(kDqv04, parameter(14), std::uint16_t(c.p014));
        const Outcome o = read(kDqv04, 33);
        EXPECT_TRUE(o.handled) << c.p014;
        EXPECT_EQ(o.value, QString::fromLatin1(c.value)) << c.p014;
    }
    // The loop ended with P014 at 2, so a valid selection is restored before the order of the
    // reads is checked.
    simulator->setValue(kDqv04, parameter(14), 1);
    EXPECT_EQ(read(kDqv04, 32).reads, "P014 P032");

    silence(kDqv04, 14);
    const Outcome o = read(kDqv04, 32);
    EXPECT_TRUE(o.handled);
    EXPECT_EQ(o.value, "");
    EXPECT_EQ(o.reads, "P014 P014");
}

TEST_F(ModelSpecific, otherParametersAndModelsAreLeftToThePlainRead)
{
    // The same number can be special on one model and plain on another: P001 has a rule on the
    // KVX-09 but none on the KVX-05 or KVX-08. No request may go out for a plain one.
    for (const auto &[address, n] : std::vector<std::pair<int, int>>{
             {kKvx05, 1}, {kKvx09, 3}, {kKvx09, 100}, {kKvx08, 1}, {kDqv04, 34}, {kKvx05, 40}}) {
        const Outcome o = read(address, n);
        EXPECT_FALSE(o.handled) << address << " P" << n;
        EXPECT_EQ(o.value, "before");
        EXPECT_EQ(o.reads, "");
    }
}

TEST_F(ModelSpecific, theStoredControlModePicksTheVectorUnitOfP169)
{
    tParameter &t = guParameter[kKvx09];
    // Entry 991 holds the vector unit of P169. If both units were equal, the cases below could not
    // tell a switch from no switch.
    const int vfUnit = t.intUnit[169];
    const int vectorUnit = t.intUnit[991];
    ASSERT_NE(vfUnit, vectorUnit);

    const struct
    {
        const char *p202;
        bool result;
        int unit;
    } cases[] = {{"2", true, vfUnit}, {"4", true, vectorUnit}, {"3", true, vectorUnit},
        {"", false, vfUnit}, {"vector", false, vfUnit}};
    // Mode 2 keeps the unit of P169, while 3 and 4 copy that of entry 991. An empty or non-numeric
    // P202 changes nothing, shows one message and returns false.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.p202);
        // An earlier case may have overwritten the unit, so each one starts from the original.
        t.intUnit[169] = vfUnit;
        t.strContent[202] = QString::fromLatin1(c.p202);
        boxes.clear();
        EXPECT_EQ(AtualizaDriverComunicacaoBaseadoPxxx(kKvx09), c.result);
        EXPECT_EQ(t.intUnit[169], c.unit);
        if (c.result) {
            EXPECT_TRUE(boxes.boxes().isEmpty());
        } else {
            ASSERT_EQ(boxes.boxes().size(), 1);
            EXPECT_EQ(boxes.boxes()[0].text, "Error : invalid P202.");
            EXPECT_EQ(boxes.boxes()[0].style, 48 | kHelp);
            EXPECT_EQ(boxes.boxes()[0].helpContext, 63);
        }
    }
    // The KVX-05 does not depend on P202, so empty contents are no error there.
    guParameter[kKvx05].strContent[202].clear();
    EXPECT_TRUE(AtualizaDriverComunicacaoBaseadoPxxx(kKvx05));
}

TEST_F(ModelSpecific, theControlModeReadFromTheDrivePicksTheUnitOrAsks)
{
    useShortTimeout(); // reads that get no answer
    tParameter &t = guParameter[kKvx09];
    const int vfUnit = t.intUnit[169];
    // SetUp left P202 at 3 in the drive, a vector mode, so the unit of 991 is taken over.
    EXPECT_TRUE(AtualizaDriverComunicacao(kKvx09));
    EXPECT_EQ(t.intUnit[169], t.intUnit[991]);

    t.intUnit[169] = vfUnit;
    simulator->setValue(kKvx09, parameter(202), 2);
    EXPECT_TRUE(AtualizaDriverComunicacao(kKvx09));
    EXPECT_EQ(t.intUnit[169], vfUnit);
    EXPECT_TRUE(boxes.boxes().isEmpty());

    silence(kKvx09, 202);
    // Answers are queued before the calls that show the boxes. Yes lets the first call return true
    // without a control mode, No makes the second return false, and P169 keeps its unit in both.
    boxes.answerNext(platform::MessageAnswer::Yes);
    boxes.answerNext(platform::MessageAnswer::No);
    EXPECT_TRUE(AtualizaDriverComunicacao(kKvx09));
    EXPECT_FALSE(AtualizaDriverComunicacao(kKvx09));
    EXPECT_EQ(t.intUnit[169], vfUnit);
    ASSERT_EQ(boxes.boxes().size(), 2);
    EXPECT_EQ(boxes.boxes()[0].text, "Error : serial communication error !\r\nContinue even so ?");
    EXPECT_EQ(boxes.boxes()[0].style, 4 | 32 | kHelp);
    EXPECT_EQ(boxes.boxes()[0].helpContext, 195);

    simulator->clearLog();
    EXPECT_TRUE(AtualizaDriverComunicacao(kKvx05));
    EXPECT_TRUE(requests().empty());
}

TEST(KeypadImageBytes, aValueSplitsIntoLowAndHighByte)
{
    const struct
    {
        int value;
        int low, high;
    } cases[] = {{300, 44, 1}, {255, 255, 0}, {511, 255, 1}, {0, 0, 0}, {32767, 255, 127},
        {-1, 255, 255}, {-32768, 0, 128}};
    for (const auto &c : cases) {
        // Starting both bytes at 7, a result no case expects, proves that zeros are really
        // written: 300 is 1 x 256 + 44, and -1 gives 255 and 255 by two's complement.
        quint8 low = 7, high = 7;
        ConverteInteiroparaByteLowEHigh(c.value, low, high);
        EXPECT_EQ(low, c.low) << c.value;
        EXPECT_EQ(high, c.high) << c.value;
    }
}

} // namespace
