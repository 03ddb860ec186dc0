// Runs started by a drive event: the trigger tests against the simulator, whose values
// change by script while the run polls them.
#include "ChartsFixture.h"
#include "charts/ChartInfo.h"
#include "sim/ScriptedValues.h"

#include <QFile>

using sim::basicVariable;
using sim::parameter;

namespace {

// Runs an AcquisitionRun without real timers: a test calls the ticks itself, and TestTimers just
// notes which timers would be running. Each event poll therefore happens at a known call, and
// expected results can be given as tick numbers.
class TriggerTest : public ChartsTest
{
protected:
    void SetUp() override
    {
        ChartsTest::SetUp();
        addDrive(1, QStringLiteral("KVX-09"), QStringLiteral("2.61"));
    }

    void startDrive(std::shared_ptr<sim::ScriptedValues> script, std::uint16_t inputs = 0)
    {
        sim::NetworkDescription network;
        network.drives.emplace(1, kvx09Drive().set(parameter(4), 540).set(parameter(12), inputs));
        network.rules.push_back(std::move(script));
        startSimulator(network);
    }

    RunSettings eventRun(int event, const QString &content = QStringLiteral("0"), int compared = 9)
    {
        // One parameter, P004, and two points, so a run that has started sampling ends at its
        // second acquireTick. The 999 entries fill the unused places.
        RunSettings settings = manualRun(QStringLiteral("Event"), {4, 999, 999, 999}, 1, 2);
        settings.chart.triggerMode = 0;
        settings.chart.event = event;
        settings.chart.comparedParameter = compared;
        settings.content = content;
        // manualRun has already put "0" in the global record, so the content must be replaced
        // there as well as in the settings.
        uChartInfo.strContent = content;
        return settings;
    }

    // Trigger ticks until sampling starts; the number of the tick that started it, or 0.
    int ticksUntilSampling(int most)
    {
        for (int tick = 1; tick <= most; ++tick) {
            run.eventTriggerTick();
            if (run.state() == AcquisitionRun::State::Sampling)
                return tick;
        }
        return 0;
    }

    TestTimers timers;
    TestDisplay display;
    // Declared after timers and display because it is built with them: members are destroyed in
    // reverse order, so both outlive the run.
    AcquisitionRun run{display, timers, [](const QString &) { return 1LL << 40; }};
};

TEST_F(TriggerTest, runAfterThreePollsStartsSamplingThen)
{
    // The count is the number of reads that still get the old value: after three reads of BV2, the
    // fourth returns the run status.
    startDrive(std::make_shared<sim::ScriptedValues>(std::vector<sim::ScriptedChange>{
        {1, basicVariable(2), 3, basicVariable(2), sim::kStatusRun}}));
    run.cmdTrigger(eventRun(0));
    EXPECT_EQ(run.state(), AcquisitionRun::State::WaitingForEvent);
    EXPECT_EQ(timers.interval(AcquisitionTimer::EventTrigger), 1000);
    EXPECT_TRUE(timers.isActive(AcquisitionTimer::MonitorEsc));
    EXPECT_FALSE(timers.isActive(AcquisitionTimer::Acquire));
    EXPECT_TRUE(display.indicator);
    EXPECT_FALSE(display.settingsEnabled);

    for (int tick = 1; tick <= 3; ++tick) {
        run.eventTriggerTick();
        // cmdTrigger leaves the indicator on and each poll without the event flips it: off after
        // tick 1, on after 2, off after 3.
        EXPECT_EQ(display.indicator, tick % 2 == 0) << "the indicator blinks, tick " << tick;
    }
    EXPECT_EQ(run.state(), AcquisitionRun::State::WaitingForEvent);
    run.eventTriggerTick();
    EXPECT_EQ(run.state(), AcquisitionRun::State::Sampling);
    EXPECT_FALSE(display.indicator);
    EXPECT_FALSE(timers.isActive(AcquisitionTimer::EventTrigger));
    EXPECT_EQ(timers.interval(AcquisitionTimer::Acquire), 1000);

    run.acquireTick();
    run.acquireTick();
    EXPECT_EQ(run.state(), AcquisitionRun::State::Idle);
    // Four polls and two points make six requests, so starting to sample adds no read of its own.
    EXPECT_EQ(items(requests(6)), (QStringList{"BV2", "BV2", "BV2", "BV2", "P004", "P004"}));
    const QString text = chartText(chartPath("Event"));
    EXPECT_TRUE(text.contains("Trigger Mode=Event\nEvent=RUN\n")) << qPrintable(text);
}

TEST_F(TriggerTest, theStatusEventsReadTheStatusWord)
{
    struct Case
    {
        int event;
        std::uint16_t status; // what BV2 turns to at its second read
        int tick; // the tick that starts sampling
    };
    // Each tick reads BV2 once, so a status that arrives at the second read gives tick 2. The last
    // case waits for event 0 while another status comes, and stays at 0 through all three ticks.
    const Case cases[] = {
        {0, sim::kStatusRun, 2},
        {1, sim::kStatusReady, 1}, // ready from the start
        {2, sim::kStatusUndervoltage, 2},
        {0, sim::kStatusUndervoltage, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.event);
        startDrive(std::make_shared<sim::ScriptedValues>(std::vector<sim::ScriptedChange>{
            {1, basicVariable(2), 1, basicVariable(2), c.status}}));
        run.cmdTrigger(eventRun(c.event));
        EXPECT_EQ(ticksUntilSampling(3), c.tick);
        // Passing true acts as Esc and ends the run, whether it is waiting or sampling, so the
        // next case can start a new one.
        run.monitorEscTick(true);
    }
}

TEST_F(TriggerTest, aDigitalInputIsItsCharacterOfP012)
{
    // P012 holds 0x04 (DI6 on) and turns to 0x20 (DI3 on, bit 5) at its third read.
    struct Case
    {
        const char *event;
        int tick;
    };
    // Input n is character n of the eight binary digits, counted from the left, so it is bit 8 -
    // n. P012 reads 00000100 twice and then 00100000: DI6=1 holds at tick 1, while DI3=1 and DI6=0
    // first hold at tick 3. DI1 stays 0 throughout.
    const Case cases[] = {{"P012-DI3=1", 3}, {"P012-DI6=1", 1}, {"P012-DI3=0", 1},
        {"P012-DI6=0", 3}, {"P012-DI1=1", 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.event);
        startDrive(std::make_shared<sim::ScriptedValues>(std::vector<sim::ScriptedChange>{
                       {1, parameter(12), 2, parameter(12), 0x20}}),
            0x04);
        // An event's number is its index in kEventCodes. A text that is not in the table would
        // give the table's size, not an error.
        const int event
            = int(std::find(kEventCodes.begin(), kEventCodes.end(), std::string_view(c.event))
                - kEventCodes.begin());
        run.cmdTrigger(eventRun(event));
        EXPECT_EQ(ticksUntilSampling(4), c.tick);
        run.monitorEscTick(true);
        EXPECT_FALSE(QFile::exists(chartPath("Event"))) << "Esc before a point: no chart";
    }
}

TEST_F(TriggerTest, aComparisonReadsTheContentInTheUsersNotation)
{
    QLocale::setDefault(kCommaLocale);
    // P009 (tenths) reads 12,3 then 12,4, 12,5 ... at each read.
    struct Case
    {
        int event;
        int tick;
    };
    // The reads are 123, 124, 125, 126 and 127 tenths against 12,5, which is 125. So >= and = are
    // met at tick 3, > at tick 4 with 126, and < and <= at once with 123.
    const Case cases[] = {{22, 3}, {19, 4}, {21, 3}, {20, 1}, {23, 1}}; // >= > = < <=
    for (const Case &c : cases) {
        SCOPED_TRACE(kEventCodes[std::size_t(c.event)]);
        auto script = std::make_shared<sim::ScriptedValues>();
        script->add(sim::Ramp{1, parameter(9), 123, 130, 1});
        startDrive(script);
        run.cmdTrigger(eventRun(c.event, QStringLiteral("12,5")));
        EXPECT_EQ(ticksUntilSampling(5), c.tick);
        run.monitorEscTick(true);
    }
}

TEST_F(TriggerTest, aSilentStatusAsksAndNoEndsWithoutAChart)
{
    useShortTimeout(); // reads that get no answer
    startDrive(std::make_shared<sim::ScriptedValues>());
    simulator->addFault(sim::Fault(sim::FaultKind::Silence).on(basicVariable(2)));
    bool timersStopped = false;
    // Looks at the timers at the moment the box opens, since they run again after Yes and a check
    // after the tick would miss the pause.
    boxes.onBox
        = [&](const platform::MessageBoxRequest &) { timersStopped = timers.intervals.isEmpty(); };

    run.cmdTrigger(eventRun(0));
    // The answer is queued before the tick because the box opens and is answered inside
    // eventTriggerTick.
    boxes.answerNext(platform::MessageAnswer::Yes);
    run.eventTriggerTick();
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].text, "Serial communication error !\r\nContinue even so ?");
    EXPECT_EQ(boxes.boxes()[0].style, 36);
    EXPECT_TRUE(timersStopped);
    EXPECT_EQ(run.state(), AcquisitionRun::State::WaitingForEvent) << "Yes waits on";
    EXPECT_TRUE(timers.isActive(AcquisitionTimer::EventTrigger));
    EXPECT_TRUE(timers.isActive(AcquisitionTimer::MonitorEsc));

    boxes.answerNext(platform::MessageAnswer::No);
    run.eventTriggerTick();
    EXPECT_EQ(boxes.boxes().size(), 2) << "asked at every failing tick";
    EXPECT_EQ(run.state(), AcquisitionRun::State::Idle);
    EXPECT_TRUE(timers.intervals.isEmpty());
    EXPECT_FALSE(display.indicator);
    EXPECT_TRUE(display.settingsEnabled);
    EXPECT_FALSE(QFile::exists(chartPath("Event")));
}

TEST_F(TriggerTest, aSilentInputOrParameterIsAnEventNotYetMet)
{
    useShortTimeout(); // reads that get no answer
    startDrive(std::make_shared<sim::ScriptedValues>());
    simulator->addFault(sim::Fault(sim::FaultKind::Silence).on(parameter(12)));
    simulator->addFault(sim::Fault(sim::FaultKind::Silence).on(parameter(9)));
    // Event 23 is <=, so a silent P009 taken as 0 would satisfy 0 <= 100 and start sampling.
    // Staying at 0 ticks shows that no value is made up for a missing answer.
    for (int event : {8, 23}) {
        run.cmdTrigger(eventRun(event, QStringLiteral("100")));
        EXPECT_EQ(ticksUntilSampling(1), 0);
        run.monitorEscTick(true);
    }
    // Unlike a silent status word, these failed reads ask the user nothing.
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

} // namespace
