// Writing a project's parameter set into a drive against the simulator: the order of the
// telegrams, the steps of each model before and after, and the write-error file.
#include "parameters/WriteAll.h"

#include "ParametersFixture.h"
#include "common/Records.h"
#include "drivecomm/LinkAccess.h"
#include "drivecomm/ParameterTable.h"
#include "parameters/ErrorFiles.h"
#include "sim/Commissioning.h"
#include "sim/ParameterAccess.h"

#include <QDir>

using sim::basicVariable;
using sim::parameter;

namespace {

// The numbers double as drive addresses in the simulator, as indexes into guParameter and as names
// of the write-error files, so 3 is also the "03.wer" spelled out further down.
constexpr int kKvx09 = 1, kZrt04 = 3, kYbn04 = 4, kDqv04 = 7;
const QString kInvalid
    = QStringLiteral("It is not possible to continue because there are invalid parameters");
const QString kNotWritten = QStringLiteral("It was not possible to write in this parameter");

// Gives the tests one simulated network with a drive of each model, and helpers that load a source
// table, run the transfer and read back what it left. Tests judge a transfer by the simulator's
// log, its stored values, the recorded boxes and waits, and the error file.
class WriteAll : public ParametersTest
{
protected:
    void SetUp() override
    {
        ParametersTest::SetUp();
        sim::NetworkDescription network;
        network.drives.emplace(
            kKvx09, fullDrive('8').setReadOnly(basicVariable(6)).setRange(basicVariable(7), 0, 4));
        network.drives.emplace(kZrt04, fullDrive('<'));
        // Parameter 6 starts at 3 so that the access tests can tell a restored value from a
        // leftover 5.
        network.drives.emplace(kYbn04, fullDrive('=').set(parameter(6), 3));
        network.drives.emplace(kDqv04, fullDrive('@'));
        network.rules.push_back(std::make_shared<sim::Kvx09Commissioning>());
        // The rule is shared between the network and the fixture: the simulator acts on it, and
        // the tests read the EEPROM stores from it afterwards.
        dcDrive = std::make_shared<sim::DcDriveState>(kDqv04);
        network.rules.push_back(dcDrive);
        startSimulator(network);
    }

    // The source's table with every content "0" but those given, copied as the transfer
    // does onto the same address, and the link open.
    void prepare(int address, const QString &model, const QString &firmware,
        const std::map<int, QString> &contents = {})
    {
        loadDrive(address, model, firmware);
        setContents(address, contents);
        // The link is opened only when there is none yet, so a test may call this several times on
        // one open link.
        if (!gobjPellor)
            SerialPortInitialize();
        // Cleared last, so the log a test reads holds only the requests it causes itself, not
        // those of loading or opening.
        simulator->clearLog();
    }

    // The three steps of the transfer, source and destination the same address.
    void transfer(int address, bool always = true)
    {
        // A refusal by the first step skips both others, as nothing may then be written. The
        // failure counts are dropped here; tests that need them call the steps directly.
        if (ActionsBeforeWriting(address, address)) {
            WriteAllPXXX(address, address, always);
            ActionsAfterWriting(address, address, always);
        }
    }

    QByteArray writeErrors(int address) const
    {
        // The address is padded to two digits, so drive 3 gives "03.wer". A file that was never
        // written reads as "<missing>", which is how the tests state that no failure was recorded.
        return readTestFile(projectFile(QStringLiteral("%1.wer").arg(address, 2, 10, QChar(u'0'))));
    }

    // "P005" ... of the parameters the write-all sends for the table, in order.
    static QStringList bulk(int address, std::initializer_list<int> skipped)
    {
        // The list comes from the loaded table, not from fixed numbers, so it must be called after
        // prepare. Numbers run upwards because the order is part of what is compared: with 5
        // skipped, "P004" is followed directly by "P006" if the table has both as editable.
        QStringList numbers;
        const tParameter &table = guParameter[std::size_t(address)];
        for (int n = 0; n < kParameterCount; ++n) {
            const auto i = std::size_t(n);
            if (table.blnExists[i] && table.blnEditable[i]
                && std::find(skipped.begin(), skipped.end(), n) == skipped.end())
                numbers << QStringLiteral("P%1").arg(n, 3, 10, QChar(u'0'));
        }
        return numbers;
    }

    // Kept beyond SetUp because it holds the list of EEPROM stores the DQV-04 tests check.
    std::shared_ptr<sim::DcDriveState> dcDrive;
};

TEST_F(WriteAll, kvx09_speedLimitsFirstThenTheBulkThenControlModeCommandAndModeParameters)
{
    // Placed directly in the simulator, since the network declares basic variable 6 read-only. The
    // closing step must find this 2 to send its command.
    simulator->setValue(kKvx09, basicVariable(6), 2); // waits in the vector-control set-up
    prepare(kKvx09, QStringLiteral("KVX-09"), QStringLiteral("2.60"),
        {{133, "90"}, {134, "1800"}, {202, "0"}});
    transfer(kKvx09);

    QStringList expected{"P133", "P134"};
    // Of the numbers left out of the bulk, 136, 169 and 202 come back in the closing step, while
    // 200, 308, 408, 990 and 991 are not sent at all. P133 and P134 are not left out, so they
    // appear a second time.
    expected << bulk(kKvx09, {136, 169, 200, 202, 308, 408, 990, 991});
    // The order matters: the control mode P202 goes first, then basic variable 6 is asked, and
    // only its answer decides whether the command in basic variable 7 follows. The parameters held
    // back from the bulk come after that.
    expected << QStringList{"P202", "BV6", "BV7", "P136", "P169", "P000"};
    const sim::RequestLog log = requests();
    EXPECT_EQ(items(log), expected);
    // This looks at the expected list, already matched to the log. Since bulk drops numbers the
    // table lacks, a table without P000 or P133 would otherwise shorten both sides unnoticed.
    EXPECT_TRUE(
        expected.contains(QStringLiteral("P000")) && expected.count(QStringLiteral("P133")) == 2)
        << "P000, P133 and P134 are written again in the bulk";
    EXPECT_TRUE(writes(log).contains(QStringLiteral("BV7=2")));
    EXPECT_EQ(simulator->value(kKvx09, basicVariable(6)), 0) << "the set-up was ended";
    EXPECT_EQ(writeErrors(kKvx09), "<missing>");
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_TRUE(sleeps.waits.isEmpty());

    // Outside the set-up the command is not sent.
    simulator->clearLog();
    // Relies on the first transfer having brought basic variable 6 to 0; with that value the
    // closing step has nothing to end.
    transfer(kKvx09);
    EXPECT_FALSE(items(requests()).contains(QStringLiteral("BV7")));
}

TEST_F(WriteAll, kvx09InVectorControlWithoutEncoder_isRefusedBeforeAnyWrite)
{
    // A full set of vector-control contents in which only P405 offends, so the box must list that
    // one parameter and no other. The cases below start from the same set.
    const std::map<int, QString> vectorControl{{202, "4"}, {405, "0"}, {408, "0"}, {409, "0.300"},
        {410, "4.5"}, {411, "1.20"}, {412, "0.250"}, {413, "0.50"}};
    prepare(kKvx09, QStringLiteral("KVX-09"), QStringLiteral("2.60"), vectorControl);
    EXPECT_FALSE(ActionsBeforeWriting(kKvx09, kKvx09));
    // Not even a read may go out: the conditions are judged on the source table alone.
    EXPECT_TRUE(items(requests()).isEmpty());
    EXPECT_EQ(boxes.texts(), QStringList{kInvalid + " :\r\n\r\nP405=0\r\n"});
    EXPECT_EQ(boxes.boxes().first().style, platform::MessageStyle::Information);
    EXPECT_EQ(writeErrors(kKvx09), "<missing>");

    struct Case
    {
        std::map<int, QString> contents;
        QString list; // "" when the conditions hold
    };
    // Mode 1 asks for none of the conditions, so zeros in P405 and P409 pass. Mode 3 lets P405=0
    // through but wants P409 and P410 filled and P408 at 0. Mode 4 also looks at P405, listed
    // after P408. An empty P202 is itself the fault, shown as "P202=" with nothing behind it.
    const Case cases[] = {
        {{{202, "1"}, {405, "0"}, {409, "0"}}, ""},
        {{{202, ""}}, "P202=\r\n"},
        {{{202, "3"}, {405, "0"}, {409, "0"}, {410, ""}, {408, "1"}},
            "P409=0\r\nP410=\r\nP408<>0\r\n"},
        {{{202, "4"}, {405, ""}, {408, ""}}, "P408=\r\nP405=\r\n"},
    };
    for (const Case &c : cases) {
        // A fresh copy for each case, so the changes of one do not leak into the next.
        std::map<int, QString> contents = vectorControl;
        for (const auto &[n, content] : c.contents)
            contents[n] = content;
        setContents(kKvx09, contents);
        // Without this the texts of earlier cases would still be in the list compared below.
        boxes.clear();
        EXPECT_EQ(KVX09TestConditionsForWriting(kKvx09), c.list.isEmpty()) << qPrintable(c.list);
        EXPECT_EQ(boxes.texts(),
            c.list.isEmpty() ? QStringList() : QStringList{kInvalid + " :\r\n\r\n" + c.list});
    }
}

TEST_F(WriteAll, dqv04_leavesItsDefinedStateWaitsAndStoresInEepromWhenTheUserSaysYes)
{
    // No defined state: no P013, no wait.
    simulator->setValue(kDqv04, parameter(4), 0);
    prepare(kDqv04, QStringLiteral("DQV-04"), QStringLiteral("1.20"));
    EXPECT_TRUE(ActionsBeforeWriting(kDqv04, kDqv04));
    EXPECT_EQ(items(requests()), QStringList{"P004"});
    EXPECT_TRUE(sleeps.waits.isEmpty());

    // With P004 at 5 the drive is in a defined state, so the first step must write P013, wait and
    // ask P004 again before the bulk may start.
    simulator->setValue(kDqv04, parameter(4), 5);
    prepare(kDqv04, QStringLiteral("DQV-04"), QStringLiteral("1.20"),
        {{14, "0"}, {32, "100.0"}, {33, "50.0"}});
    // The answer is queued before the transfer because the question comes up inside its last step.
    boxes.answerNext(platform::MessageAnswer::Yes);
    transfer(kDqv04);
    const sim::RequestLog log = requests();
    const QStringList asked = items(log);
    // Three requests come before the bulk and two after it; the slices below need at least those
    // five to be there.
    ASSERT_GE(asked.size(), 5);
    EXPECT_EQ(asked.mid(0, 3), QStringList({"P004", "P013", "P004"}));
    // One wait of 7000 ms for the whole test: the list was not cleared since the first part, so
    // this also confirms that part added none.
    EXPECT_EQ(sleeps.waits, QList<int>{7000});
    // P004, P013 and P000 are left out here because the steps around the bulk handle them.
    EXPECT_EQ(asked.mid(3, asked.size() - 5), bulk(kDqv04, {0, 4, 13, 56, 57, 84}));
    EXPECT_EQ(asked.mid(asked.size() - 2), QStringList({"P004", "P000"}));
    const QStringList written = writes(log);
    EXPECT_TRUE(written.contains("P013=1"));
    // The current limits go in the unit the scale P014 selects (0: tenths).
    EXPECT_TRUE(written.contains("P032=1000")) << written.join(u' ').toStdString();
    // With P014 at 0 the value 50.0 is sent as 50.0 x 10 = 500.
    EXPECT_TRUE(written.contains("P033=500"));
    EXPECT_EQ(
        boxes.texts(), QStringList{"Store the parameters in the drive's EEPROM (P000 = 1) ?"});
    using namespace platform::MessageStyle;
    EXPECT_EQ(boxes.boxes().first().style, YesNo | Question);
    // Exactly one store, made by writing 1 to P000.
    EXPECT_EQ(dcDrive->eepromStores(), std::vector<std::uint16_t>{1});
    EXPECT_EQ(simulator->value(kDqv04, parameter(4)), 1);
    EXPECT_EQ(writeErrors(kDqv04), "<missing>");
}

TEST_F(WriteAll, dqv04_eepromQuestionAnsweredNo_leavesP000Unwritten)
{
    // P014 at 1 changes the unit of P032: 12.3 x 100 = 1230 is sent, where 0 would give 123.
    prepare(kDqv04, QStringLiteral("DQV-04"), QStringLiteral("1.20"), {{14, "1"}, {32, "12.3"}});
    boxes.answerNext(platform::MessageAnswer::No);
    transfer(kDqv04);
    const QStringList written = writes(requests());
    // No request for P000 at all: the bulk leaves it out, and the question was the only other way
    // to it.
    EXPECT_FALSE(items(requests()).contains(QStringLiteral("P000")));
    EXPECT_TRUE(written.contains("P032=1230")) << "hundredths when P014 is 1";
    EXPECT_TRUE(dcDrive->eepromStores().empty());
}

TEST_F(WriteAll, ybn04_opensItsParameterAccessForTheTransferAndClosesItAfter)
{
    prepare(kYbn04, QStringLiteral("YBN-04"), QStringLiteral("1.20"));
    // The rule takes 5 in P006 and 2312 in P067 as the way in, the same values the first step
    // writes, so access is granted here.
    simulator->addRule(std::make_shared<sim::ServoParameterAccess>(
        sim::ParameterAccessSettings{kYbn04, 5, 2312, true}));
    transfer(kYbn04);
    const QStringList asked = items(requests());
    ASSERT_GE(asked.size(), 5);
    // P006 is first read, to know what to put back, then written with 5; the code in P067 comes
    // after it.
    EXPECT_EQ(asked.mid(0, 3), QStringList({"P006", "P006", "P067"}));
    EXPECT_EQ(asked.mid(3, asked.size() - 5), bulk(kYbn04, {6, 55, 67}));
    // Closing runs in reverse: P067 goes back to 0 before P006 gets its old value, 3.
    EXPECT_EQ(asked.mid(asked.size() - 2), QStringList({"P067", "P006"}));
    EXPECT_EQ(simulator->value(kYbn04, parameter(6)), 3);
    EXPECT_EQ(simulator->value(kYbn04, parameter(67)), 0);
    EXPECT_EQ(writeErrors(kYbn04), "<missing>");
}

TEST_F(WriteAll, ybn04RefusingTheAccessCode_recordsItHiddenAndClosesTheAccessAgain)
{
    prepare(kYbn04, QStringLiteral("YBN-04"), QStringLiteral("1.20"));
    // The simulated drive expects 1111, so the 2312 sent by the first step is refused.
    simulator->addRule(std::make_shared<sim::ServoParameterAccess>(
        sim::ParameterAccessSettings{kYbn04, 5, 1111, true}));
    EXPECT_FALSE(ActionsBeforeWriting(kYbn04, kYbn04));
    // The two last writes undo the first two, although the code was refused: P006 already held 5
    // and must not stay that way.
    EXPECT_EQ(writes(requests()), QStringList({"P006=5", "P067=2312", "P067=0", "P006=3"}));
    // The code is masked in the file, padded to the same six characters as other contents.
    EXPECT_EQ(writeErrors(kYbn04), "P067 = \"  ****\" - " + kNotWritten.toLatin1() + "\r\n");
    EXPECT_EQ(boxes.texts(), QStringList{kInvalid + u'.'});
    EXPECT_EQ(simulator->value(kYbn04, parameter(6)), 3);
}

TEST_F(WriteAll, ybn04WhoseAccessValueCannotBeRead_getsNoInventedValueBack)
{
    useShortTimeout(); // reads that get no answer
    prepare(kYbn04, QStringLiteral("YBN-04"), QStringLiteral("1.20"));
    // Only reads of P006 stay unanswered; writes to it still work. That separates not knowing the
    // old value from not being able to write it.
    simulator->addFault(sim::Fault(sim::FaultKind::Silence)
                            .at(kYbn04)
                            .on(parameter(6))
                            .onlyFor(sim::RequestKind::Read));
    EXPECT_FALSE(ActionsBeforeWriting(kYbn04, kYbn04));
    // There is no final P006 write as in the refused-code test: the old value is unknown, so none
    // is made up and P006 keeps the 5.
    EXPECT_EQ(writes(requests()), QStringList({"P006=5", "P067=2312", "P067=0"}));
    // Two lines for the same parameter: one for the read that failed, one telling the user that
    // the old value was not put back.
    EXPECT_EQ(writeErrors(kYbn04),
        "P006 = \"??????\" - It was not possible to read\r\n"
        "P006 = \"??????\" - The parameter access could not be restored: its previous value was "
        "not read\r\n");
}

TEST_F(WriteAll, bulkLeavesOutTheSerialAddressAndEmptyContentsUnlessToldToWriteThem)
{
    prepare(kZrt04, QStringLiteral("ZRT-04"), QStringLiteral("2.10"), {{5, ""}});
    // A single empty content, P005, is enough for the table not to count as complete.
    EXPECT_FALSE(TodosParametrosOk(kZrt04));
    WriteAllPXXX(kZrt04, kZrt04, false);
    QStringList asked = items(requests());
    EXPECT_FALSE(asked.contains(QStringLiteral("P062")));
    EXPECT_FALSE(asked.contains(QStringLiteral("P005")));
    EXPECT_EQ(asked, bulk(kZrt04, {5, 62}));
    EXPECT_EQ(writeErrors(kZrt04), "<missing>");

    // Told to write everything, the empty content is not a number: recorded, never sent.
    simulator->clearLog();
    // The last argument true lets the empty P005 reach the number check, which rejects it before
    // any telegram; with false it was passed over silently.
    WriteAllPXXX(kZrt04, kZrt04, true);
    EXPECT_FALSE(items(requests()).contains(QStringLiteral("P005")));
    EXPECT_EQ(writeErrors(kZrt04), "P005 = \"      \" - It is not a numerical value !\r\n");

    // With no contents given every parameter holds "0", so the table is complete.
    setContents(kZrt04);
    EXPECT_TRUE(TodosParametrosOk(kZrt04));
}

// What a step came to is the count of its failures, wherever they were reported: a write
// whose line the write-error file does not take (a folder stands in its place) counts, and
// so does a KVX-09's refused control mode, shown in a box.
TEST_F(WriteAll, failuresAreCountedWhetherOrNotTheFileTakesThem)
{
    prepare(kZrt04, QStringLiteral("ZRT-04"), QStringLiteral("2.10"));
    WriteFailures failures = WriteAllPXXX(kZrt04, kZrt04, true);
    // Counts of several steps are added up, so the caller can judge the transfer as a whole.
    failures += ActionsAfterWriting(kZrt04, kZrt04, true);
    EXPECT_EQ(failures.count, 0);
    // With no failure there was nothing the file could have missed, so recorded stays true.
    EXPECT_TRUE(failures.recorded);

    simulator->change([](sim::DriveNetwork &n) { n.drive(kZrt04)->setReadOnly(parameter(1)); });
    // A folder with the name of the error file makes opening it for writing fail.
    ASSERT_TRUE(QDir().mkpath(projectFile(QStringLiteral("03.wer"))));
    failures = WriteAllPXXX(kZrt04, kZrt04, true);
    // The one refused write, P001, still counts though its line was lost; recorded turns false so
    // that the caller knows the file is incomplete.
    EXPECT_EQ(failures.count, 1);
    EXPECT_FALSE(failures.recorded);
    EXPECT_TRUE(boxes.texts().isEmpty()) << "the caller tells the user";

    prepare(kKvx09, QStringLiteral("KVX-09"), QStringLiteral("2.60"), {{202, "0"}});
    simulator->change([](sim::DriveNetwork &n) { n.drive(kKvx09)->setReadOnly(parameter(202)); });
    failures = ActionsAfterWriting(kKvx09, kKvx09, true);
    EXPECT_EQ(failures.count, 1);
    // The refusal of P202 goes to a box, not to the file, so it counts as a failure without making
    // the file incomplete.
    EXPECT_TRUE(failures.recorded);
    EXPECT_EQ(boxes.texts(), QStringList{"It was not possible to write in parameter 202"});
    EXPECT_EQ(writeErrors(kKvx09), "<missing>");
}

TEST_F(WriteAll, refusedWritesAreRecordedAndTheWriteGoesOn)
{
    // P003 holds a number above 65535, while P001 is refused by the drive itself. P002 lies
    // between the two, so its arrival shows that the first failure did not stop the bulk.
    prepare(kZrt04, QStringLiteral("ZRT-04"), QStringLiteral("2.10"), {{2, "20"}, {3, "70000"}});
    simulator->change([](sim::DriveNetwork &n) { n.drive(kZrt04)->setReadOnly(parameter(1)); });
    WriteAllPXXX(kZrt04, kZrt04, true);
    // Contents are right-aligned to six characters: "0" gets five blanks in front, "70000" one.
    EXPECT_EQ(writeErrors(kZrt04),
        "P001 = \"     0\" - " + kNotWritten.toLatin1()
            + "\r\nP003 = \" 70000\" - Value > 65535 or < -32768\r\n");
    EXPECT_EQ(simulator->value(kZrt04, parameter(2)), 20);
}

} // namespace
