// Values that change by script while the program polls: a status word that turns to RUN,
// a digital input that comes on, a value that ramps through a threshold.
#include "sim/ScriptedValues.h"

#include "DriveLine.h"

using namespace wire;
using sim::basicVariable;
using sim::parameter;

namespace {

// One drive of type 8 at address 1 whose status, P005 and P012 start from known values, so a
// different reading can only come from the script under test.
class ScriptedValues : public DriveLine
{
protected:
    // Empty, because each test hands its own script to start(), which builds the network and
    // starts the line.
    void SetUp() override { }

    void start(std::shared_ptr<sim::ScriptedValues> script)
    {
        sim::NetworkDescription network;
        network.drives.emplace(1,
            sim::Drive('8')
                .set(basicVariable(2), sim::kStatusReady)
                .set(parameter(5), 0)
                .set(parameter(12), 0));
        network.rules.push_back(std::move(script));
        startWith(network);
    }

    // The value a read answer carries: four characters 0x30 | nibble after "=".
    int read(const char *code)
    {
        const QByteArray answer = exchange(readRequest(1, code));
        // A NAK or silence is shorter than a full answer and gives -1, which no four digits can
        // spell, so it fails any comparison with a value.
        if (answer.size() != 14)
            return -1;
        int value = 0;
        // The value stands at index 8 to 11, after address, STX, five item digits and "=". "0300"
        // builds up as 0, 3, 0x30, 0x300. Digits above 9 arrive as the characters ":" to "?",
        // whose low four bits are right as well.
        for (int i = 8; i < 12; ++i)
            value = value << 4 | (answer[i] & 0x0F);
        return value;
    }
};

// The first two digits are 00 for a basic variable and 01 for a parameter below 100, the third is
// the drive's type, the last two are the number.
constexpr const char *kStatus = "00802"; // BV2 of a KVX-09
constexpr const char *kInputs = "01812"; // P012
constexpr const char *kFrequency = "01805"; // P005

TEST_F(ScriptedValues, theStatusTurnsToRunAtTheReadAfterTheCountedOnes)
{
    // In order: the drive's address, the item whose reads are counted, how many reads pass
    // unchanged, the item to change and its new value. With 3, the fourth read is the first to see
    // RUN.
    start(std::make_shared<sim::ScriptedValues>(std::vector<sim::ScriptedChange>{
        {1, basicVariable(2), 3, basicVariable(2), sim::kStatusRun}}));
    EXPECT_EQ(read(kStatus), 0);
    EXPECT_EQ(read(kStatus), 0);
    EXPECT_EQ(read(kStatus), 0);
    EXPECT_EQ(read(kStatus), 0x0300);
    EXPECT_EQ(read(kStatus), 0x0300) << "it stays";
}

TEST_F(ScriptedValues, readsOfOneItemChangeAnother)
{
    start(std::make_shared<sim::ScriptedValues>(
        std::vector<sim::ScriptedChange>{{1, basicVariable(2), 2, parameter(12), 0x20}}));
    EXPECT_EQ(read(kInputs), 0);
    read(kStatus);
    read(kStatus);
    // Reads of the inputs do not count: with the one at the start, three reads have gone by and
    // the value is still 0.
    EXPECT_EQ(read(kInputs), 0) << "only the third read of the status changes the inputs";
    read(kStatus);
    EXPECT_EQ(read(kInputs), 0x20);
}

TEST_F(ScriptedValues, aRampClimbsAtEachReadAndStartsAgain)
{
    auto script = std::make_shared<sim::ScriptedValues>();
    // The ramp runs from 100 to 120 in steps of 10, the last value included, then jumps back to
    // 100. The 0 set in start() is not seen, as the first read already gives 100.
    script->add(sim::Ramp{1, parameter(5), 100, 120, 10});
    start(script);
    QList<int> values;
    for (int i = 0; i < 5; ++i)
        values << read(kFrequency);
    EXPECT_EQ(values, (QList<int>{100, 110, 120, 100, 110}));
}

TEST(ScriptFile, aNetworkFileScriptsTheValuesOfADrive)
{
    QString error;
    const auto network = sim::NetworkDescription::parse(
        QStringLiteral("[drive 2]\nmodel = KVX-09\nBV2 = 0\nP012 = 0\nP005 = 0\n"
                       "[script 2]\n"
                       "BV2 = run after 3 reads\n"
                       "P012 = 0x20 after 5 reads of BV2\n"
                       "P005 = ramp 0..600 step 50\n"),
        &error);
    ASSERT_TRUE(network) << error.toStdString();
    // The three lines of the script section become one rule together.
    ASSERT_EQ(network->rules.size(), 1u);
    EXPECT_TRUE(dynamic_cast<const sim::ScriptedValues *>(network->rules[0].get()));

    // 70000 is written correctly but exceeds 65535, the most that four hexadecimal digits hold,
    // and gets the same message as a malformed line.
    const std::pair<const char *, const char *> mistakes[] = {
        {"[script 31]", "line 1: drive addresses are 1 to 30"},
        {"[script 1]\nQ12 = 1 after 2 reads", "line 2: unknown item \"Q12\""},
        {"[script 1]\nBV2 = run soon", "line 2: expected <value> after <k> reads [of <item>]"},
        {"[script 1]\nBV2 = 70000 after 1 read",
            "line 2: expected <value> after <k> reads [of <item>]"},
        {"[script 1]\nP005 = ramp 10..0 step 5", "line 2: expected ramp <first>..<last> step <n>"},
    };
    for (const auto &[text, message] : mistakes) {
        EXPECT_FALSE(sim::NetworkDescription::parse(QString::fromLatin1(text), &error)) << text;
        EXPECT_EQ(error, QString::fromLatin1(message)) << text;
    }
}

} // namespace
