// The KVX-09 commissioning rule: the mode in basic variable 6 follows the commands
// written to basic variable 7 and the self-tuning the drive runs.
#include "sim/Commissioning.h"

#include "DriveLine.h"

using namespace wire;
using sim::basicVariable;
using sim::parameter;

namespace {

// Asks drive 1 for basic variable 6. The third character of a code is the drive's type id, 8 here.
// The second is 0 for a basic variable and one more than the hundreds for a parameter, so P408 is
// asked for as 05808.
const QByteArray kReadMode = readRequest(1, "00806");

class Commissioning : public DriveLine
{
protected:
    // Replaces the base SetUp, so no default network comes up. A test must call start() before it
    // touches `simulator` or `port`, which are null until then.
    void SetUp() override { }

    // Drive 1 a KVX-09 waiting in `mode`, with the rule's settings.
    void start(std::uint16_t mode, sim::CommissioningSettings settings = {})
    {
        sim::NetworkDescription network;
        sim::Drive kvx('8');
        // BV6 is read-only on the line, so a request cannot write the mode directly. P400 to P413
        // start at 0, which lets the tests tell a result left by self-tuning from an untouched
        // parameter.
        kvx.set(basicVariable(6), mode)
            .setReadOnly(basicVariable(6))
            .set(basicVariable(7), 0)
            .setRange(basicVariable(7), 0, 4)
            .fill(sim::ItemKind::Parameter, 400, 413, 0);
        network.drives.emplace(1, kvx);
        settings.address = 1;
        network.rules.push_back(std::make_shared<sim::Kvx09Commissioning>(settings));
        startWith(network);
    }

    QByteArray command(quint16 value) { return exchange(writeRequest(1, "00807", value), 2); }
    // Looks into the simulator without sending a request, so it does not start the clock of a
    // drive found in self-tuning, as a read over the line does.
    int mode() { return simulator->value(1, basicVariable(6)).value_or(-1); }
    // Waits for the mode to become `wanted` (the simulator changes it on its own thread).
    bool modeBecomes(int wanted, int timeoutMs)
    {
        // The mode is checked before each sleep: a timeout of 20 checks at 0, 10 and 20. Sleeps
        // are counted, not the clock, so the real wait can be longer.
        for (int waited = 0; waited <= timeoutMs; waited += 10) {
            if (mode() == wanted)
                return true;
            platform::sleepMs(10);
        }
        return false;
    }
};

TEST_F(Commissioning, eachCommandEndsOnlyItsOwnModeAndLeadsWhereTheDriveIsSetToGo)
{
    struct Case
    {
        std::uint16_t mode;
        quint16 command;
        bool accepted;
        int after;
        // Where command 1 leads from mode 1; rows that leave it out get 0.
        std::uint16_t afterPowerUp = 0;
    };
    // Command 1 is taken in mode 1 and command 2 in mode 2. Swapped, they are refused and the mode
    // stays as it was.
    const Case cases[] = {
        {1, 1, true, 0},
        {1, 1, true, 2, 2}, // a drive that goes on to the vector-control set-up
        {2, 2, true, 0},
        {1, 2, false, 1},
        {2, 1, false, 2},
        {0, 4, false, 0}, // nothing to abort
        {2, 3, false, 2},
    };
    for (const Case &c : cases) {
        sim::CommissioningSettings settings;
        settings.afterPowerUp = c.afterPowerUp;
        start(c.mode, settings);
        EXPECT_EQ(command(c.command), writeAnswer(1, c.accepted ? ACK : NAK))
            << "mode " << c.mode << " command " << c.command;
        EXPECT_EQ(mode(), c.after) << "mode " << c.mode << " command " << c.command;
    }
}

TEST_F(Commissioning, selfTuningStartedByP408RunsItsTimeThenLeavesItsResults)
{
    sim::CommissioningSettings settings;
    // Long enough for the read below to find the drive still tuning.
    settings.selfTuningMs = 600;
    // Assigning the list replaces the default results, so P410 is not among them in this run.
    settings.results = {{409, 111}, {413, 222}};
    start(2, settings);
    EXPECT_EQ(exchange(writeRequest(1, "05808", 1), 2), writeAnswer(1, ACK));
    EXPECT_EQ(mode(), 4);
    EXPECT_EQ(exchange(kReadMode), frame("A<STX>00806=0004<ETX><04>")) << "still running";
    EXPECT_EQ(simulator->value(1, parameter(409)), 0);
    ASSERT_TRUE(modeBecomes(2, 3000));
    EXPECT_EQ(simulator->value(1, parameter(409)), 111);
    EXPECT_EQ(simulator->value(1, parameter(413)), 222);
    EXPECT_EQ(simulator->value(1, parameter(408)), 0) << "P408 goes back to 0";

    // P408 written outside the vector-control set-up starts nothing.
    start(0, settings);
    // P408 is a writable parameter in any mode, so the write is acknowledged although the mode
    // stays 0.
    EXPECT_EQ(exchange(writeRequest(1, "05808", 1), 2), writeAnswer(1, ACK));
    EXPECT_EQ(mode(), 0);
}

TEST_F(Commissioning, aDriveFoundInSelfTuningEndsItAfterItsTimeFromTheFirstRead)
{
    sim::CommissioningSettings settings;
    settings.selfTuningMs = 200;
    settings.afterSelfTuning = 0;
    start(4, settings);
    // Longer than the 200 ms run: had the clock begun with the simulator, the mode would have
    // changed by now.
    platform::sleepMs(300);
    EXPECT_EQ(mode(), 4) << "the clock starts with the first read";
    EXPECT_EQ(exchange(kReadMode), frame("A<STX>00806=0004<ETX><04>"));
    EXPECT_TRUE(modeBecomes(0, 2000));
    EXPECT_EQ(simulator->value(1, parameter(410)), 42) << "the default results";
}

TEST_F(Commissioning, anAbortStopsSelfTuningUnlessTheDriveRefusesIt)
{
    sim::CommissioningSettings settings;
    settings.selfTuningMs = 300;
    start(4, settings);
    // This read starts the clock, so the abort meets a self-tuning under way.
    exchange(kReadMode);
    EXPECT_EQ(command(4), writeAnswer(1, ACK));
    EXPECT_EQ(mode(), 2);
    // Goes past the 300 ms the run would have taken, so a run that was not stopped would show its
    // results.
    platform::sleepMs(450);
    EXPECT_EQ(simulator->value(1, parameter(409)), 0) << "an aborted run leaves no results";

    settings.refusesAbort = true;
    settings.selfTuningMs = 600;
    start(4, settings);
    exchange(kReadMode);
    EXPECT_EQ(command(4), writeAnswer(1, NAK));
    EXPECT_EQ(mode(), 4);
    EXPECT_TRUE(modeBecomes(2, 3000)) << "self-tuning goes on to its end";
    EXPECT_EQ(simulator->value(1, parameter(409)), 150);
}

TEST_F(Commissioning, aCommandTakesEffectAfterTheDrivesDelay)
{
    sim::CommissioningSettings settings;
    settings.commandDelayMs = 300;
    start(1, settings);
    // The answer does not wait for the 300 ms delay. The exchange ends about 40 ms after it, while
    // the old mode still holds.
    EXPECT_EQ(command(1), writeAnswer(1, ACK));
    EXPECT_EQ(mode(), 1) << "not yet";
    EXPECT_TRUE(modeBecomes(0, 2000));
}

TEST(CommissioningFile, aNetworkFileGivesADrivesCommissioningSettings)
{
    QString error;
    const auto network = sim::NetworkDescription::parse(
        QStringLiteral("[drive 3]\nmodel = KVX-09\nBV6 = 1 ro\nBV7 = 0\n"
                       "[commissioning 3]\n"
                       "after-power-up = 2\nafter-vector-control = 0\n"
                       "self-tuning-ms = 1500\nafter-self-tuning = 2\n"
                       "after-abort = 0\nrefuse-abort = yes\n"
                       "p408-starts-self-tuning = no\ncommand-delay-ms = 20\n"
                       "result P409 = 77\n"),
        &error);
    ASSERT_TRUE(network) << error.toStdString();
    ASSERT_EQ(network->rules.size(), 1u);
    const auto *rule = dynamic_cast<const sim::Kvx09Commissioning *>(network->rules[0].get());
    ASSERT_TRUE(rule);
    const sim::CommissioningSettings &s = rule->settings();
    EXPECT_EQ(s.address, 3);
    EXPECT_EQ(s.afterPowerUp, 2);
    EXPECT_EQ(s.selfTuningMs, 1500);
    EXPECT_EQ(s.afterAbort, 0);
    EXPECT_TRUE(s.refusesAbort);
    EXPECT_FALSE(s.p408StartsSelfTuning);
    EXPECT_EQ(s.commandDelayMs, 20);
    // A result line changes its own parameter and keeps the other defaults, so P410 is still 42.
    EXPECT_EQ(s.results.at(409), 77);
    EXPECT_EQ(s.results.at(410), 42);

    const std::pair<const char *, const char *> mistakes[] = {
        {"[commissioning 0]", "line 1: drive addresses are 1 to 30"},
        {"[commissioning 1]\n[commissioning 1]", "line 2: commissioning of drive 1 is given twice"},
        {"[commissioning 1]\nrefuse-abort = maybe", "line 2: refuse-abort must be yes or no"},
        {"[commissioning 1]\nself-tuning-ms = soon",
            "line 2: self-tuning-ms must be milliseconds, 0 to 3600000"},
        {"[commissioning 1]\nresult BV6 = 1", "line 2: expected result Pnnn = value"},
        {"[commissioning 1]\nspeed = 3", "line 2: unknown commissioning setting \"speed\""},
    };
    for (const auto &[text, message] : mistakes) {
        EXPECT_FALSE(sim::NetworkDescription::parse(QString::fromLatin1(text), &error)) << text;
        EXPECT_EQ(error, QString::fromLatin1(message)) << text;
    }
}

} // namespace
