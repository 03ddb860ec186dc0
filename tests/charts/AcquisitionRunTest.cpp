// The acquisition run against the drive simulator, its ticks called by the test: what a
// run reads, what it stores and how it ends, and the chart file it leaves.
#include "ChartsFixture.h"
#include "charts/ChartInfo.h"
#include "sim/ScriptedValues.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"

#include <QFile>
#include <QFileInfo>

using sim::basicVariable;
using sim::parameter;

namespace {

class AcquisitionRunTest : public ChartsTest
{
protected:
    void SetUp() override
    {
        ChartsTest::SetUp();
        addDrive(1, QStringLiteral("KVX-09"), QStringLiteral("2.61"));
    }

    // A KVX-09 at address 1: P001 1800 rpm shown with P210's one decimal, P004 540 V,
    // P012 inputs 0x25, P013 outputs 0x11.
    void startDrive()
    {
        // P001 holds 18000, which one decimal turns into 1800.0 in the chart lines. The inputs
        // 0x25 appear there in decimal, as 37.
        sim::NetworkDescription network;
        network.drives.emplace(1,
            kvx09Drive()
                .set(parameter(1), 18000)
                .set(parameter(4), 540)
                .set(parameter(12), 0x25)
                .set(parameter(13), 0x11)
                .set(parameter(210), 1));
        startSimulator(network);
    }

    // A run of P004 taking a point every `interval` (hh:mm:ss).
    RunSettings hmsRun(const QString &name, qint64 points, const QString &interval)
    {
        // The count of 1 makes P004 the one parameter read; 999 fills the three places that are
        // not used.
        RunSettings settings = manualRun(name, {4, 999, 999, 999}, 1, points);
        settings.chart.unit = IntervalUnit::Hms;
        settings.chart.hmsInterval = interval;
        return settings;
    }

    // Ticks until the run is idle again, at most `ticks` times.
    void tick(int ticks)
    {
        // The state is looked at before each tick, so a run that ends early gets no further ticks
        // and a generous count does no harm.
        for (int i = 0; i < ticks && run.state() == AcquisitionRun::State::Sampling; ++i)
            run.acquireTick();
    }

    TestTimers timers;
    TestDisplay display;
    qint64 freeBytes = 50LL * 1000 * 1000 * 1000;
    // Declared last because members are built in this order, and the run is given the display and
    // the timers. The lambda reads freeBytes at each call, so a test can change the free space
    // after the run is built.
    AcquisitionRun run{display, timers, [this](const QString &) { return freeBytes; }};
};

TEST_F(AcquisitionRunTest, aManualRunOfFivePointsWritesItsChartFile)
{
    startDrive();
    run.cmdStart(manualRun(QStringLiteral("Run1"), {1, 4, 12, 13}, 4, 5));
    EXPECT_EQ(timers.interval(AcquisitionTimer::MonitorEsc), 100);
    EXPECT_EQ(timers.interval(AcquisitionTimer::Acquire), 1000);
    EXPECT_FALSE(display.settingsEnabled);
    EXPECT_TRUE(display.progressArea);
    EXPECT_FALSE(run.isStreaming());
    EXPECT_TRUE(items(requests()).isEmpty()) << "the first point comes with the first tick";

    tick(4);
    EXPECT_EQ(run.state(), AcquisitionRun::State::Sampling);
    // The bar runs to 10000: four of five points give 4 / 5 x 10000 = 8000.
    EXPECT_EQ(display.bar, 8000);
    EXPECT_EQ(display.progressText, "4");
    EXPECT_FALSE(QFile::exists(chartPath("Run1"))) << "written at the end only";
    tick(1);
    EXPECT_EQ(run.state(), AcquisitionRun::State::Idle);
    EXPECT_TRUE(timers.intervals.isEmpty());
    EXPECT_TRUE(display.settingsEnabled);
    EXPECT_FALSE(display.progressArea);
    EXPECT_EQ(display.progressText, "");
    EXPECT_EQ(display.viewChartUpdates, 1);

    EXPECT_EQ(maskedChartText(chartPath("Run1")),
        QString::fromLatin1(readTestFile(CHARTS_TEST_DATA "/Manual5.cht")));
    // P210 goes to the link before P001 is converted with it.
    const QStringList point{"P210", "P001", "P004", "P012", "P013"};
    // Each point costs five requests, the four parameters and P210, so five points make the 25
    // asked for here.
    EXPECT_EQ(items(requests(25)), point + point + point + point + point);
    const QStringList data = dataLines(chartPath("Run1"));
    // A data line begins with #, so section 0 is empty and section 1 is the time. The start and
    // end times are those of the first and last points.
    EXPECT_EQ(uChartInfo.strStartTime, data.first().section(u'#', 1, 1));
    EXPECT_EQ(uChartInfo.strEndTime, data.last().section(u'#', 1, 1));
    EXPECT_TRUE(chartText(chartPath("Run1")).contains("Start Time=" + uChartInfo.strStartTime));
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(AcquisitionRunTest, aReadThatFailsStoresZeroAndTheOthersAreRead)
{
    useShortTimeout(); // reads that get no answer
    struct Case
    {
        const char *silent;
        QString expected; // the data line without its time
    };
    // In the first case the failed P004 is written as 0. In the second the failure of P210 leaves
    // the place of P001 empty, although the box still speaks of a stored 0.
    const Case cases[] = {
        {"P004", "#1800.0#0#37##"},
        // The exception rule of P001 decides: without P210 it has no value.
        {"P210", "##540#37##"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.silent);
        boxes.clear();
        // A fresh simulator for each case, so the silence of P004 does not carry over into the
        // case of P210, where P004 must read 540.
        startDrive();
        simulator->addFault(sim::Fault(sim::FaultKind::Silence)
                                .on(*sim::ItemId::fromString(QLatin1String(c.silent))));
        run.cmdStart(manualRun(QStringLiteral("Silent"), {1, 4, 12, 999}, 4, 1));
        tick(1);
        const QStringList data = dataLines(chartPath("Silent"));
        ASSERT_EQ(data.size(), 1);
        // The search starts at 1 to step over the leading # and finds the one after the time:
        // "#10:00:00#1800.0#0#37##" is cut to "#1800.0#0#37##".
        EXPECT_EQ(data[0].mid(data[0].indexOf(u'#', 1)), c.expected);
        // P210 is not counted as a read of its own: the total stays at the three parameters of the
        // chart, and its failure is charged to P001.
        EXPECT_EQ(boxes.texts(), QStringList{"1 of 3 reads failed and were stored as 0"});
    }
}

TEST_F(AcquisitionRunTest, aDriveThatDropsOffPartWayIsToldOnceTheChartIsWritten)
{
    useShortTimeout(); // reads that get no answer
    startDrive();
    // Two parameters at four points make eight reads. The drive is removed after two points, so
    // the last two points lose two reads each, which gives the 4 of 8 below.
    run.cmdStart(manualRun(QStringLiteral("Dropped"), {4, 12, 999, 999}, 2, 4));
    tick(2);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << "nothing while the run goes on";
    simulator->removeDrive(1);
    bool endedFirst = false;
    // The callback runs while the box is being shown, so it catches the state of the run at that
    // moment. Checking after tick returns could not tell which came first.
    boxes.onBox = [&](const platform::MessageBoxRequest &) {
        endedFirst = run.state() == AcquisitionRun::State::Idle && timers.intervals.isEmpty()
            && dataLines(chartPath("Dropped")).size() == 4;
    };
    tick(2);
    EXPECT_EQ(run.state(), AcquisitionRun::State::Idle);
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].text, "4 of 8 reads failed and were stored as 0");
    EXPECT_EQ(boxes.boxes()[0].style, 48);
    EXPECT_TRUE(endedFirst) << "the box comes after the end of the run, with its chart";
    const QStringList data = dataLines(chartPath("Dropped"));
    ASSERT_EQ(data.size(), 4);
    EXPECT_TRUE(data[1].endsWith("#540#37###"));
    EXPECT_TRUE(data[2].endsWith("#0#0###")) << "the file keeps the zeros";

    // The next run counts afresh: a drive that answers again gives no box.
    boxes.clear();
    startDrive();
    run.cmdStart(manualRun(QStringLiteral("Dropped"), {4, 12, 999, 999}, 2, 1));
    tick(1);
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(AcquisitionRunTest, placesBeyondTheNumberOfParametersStayEmpty)
{
    startDrive();
    // Four parameters are named but the count is 1, so 12, 13 and 1 must be neither requested nor
    // written to the header.
    run.cmdStart(manualRun(QStringLiteral("One"), {4, 12, 13, 1}, 1, 2));
    tick(2);
    EXPECT_EQ(items(requests(2)), (QStringList{"P004", "P004"}));
    const QString text = chartText(chartPath("One"));
    EXPECT_TRUE(text.contains("PXXX1=004\nPXXX2=\nPXXX3=\nPXXX4=\n"));
    for (const QString &line : dataLines(chartPath("One")))
        EXPECT_TRUE(line.endsWith("#540####")) << qPrintable(line);
}

TEST_F(AcquisitionRunTest, upTo2500PointsStayInMemoryAndMoreGoThroughTheStreamFile)
{
    startDrive();
    const QString stream = chartPath("Long") + ".tcf0";
    // A stream file left by an earlier run under the same name. The memory run must not touch it,
    // while the stream run must start it anew instead of adding to it.
    writeTestFile(stream, "#00:00:00#left over#####\r\n");

    // 2500 is the last size kept in memory; the run further down asks for 2501 to cross the limit.
    run.cmdStart(manualRun(QStringLiteral("Long"), {4, 999, 999, 999}, 1, 2500));
    EXPECT_FALSE(run.isStreaming());
    tick(2);
    run.monitorEscTick(true);
    EXPECT_TRUE(QFile::exists(stream)) << "a memory run leaves another run's stream alone";
    QStringList data = dataLines(chartPath("Long"));
    ASSERT_EQ(data.size(), 2500) << "Esc pads a memory run to its number of points";
    EXPECT_TRUE(data[1].endsWith("#540####"));
    // Six # signs are a point without content: the time and the four values are all empty. A point
    // taken for P004 has the same six signs with its time and 540 between them.
    EXPECT_EQ(data[2], "######");

    run.cmdStart(manualRun(QStringLiteral("Long"), {4, 999, 999, 999}, 1, 2501));
    EXPECT_TRUE(run.isStreaming());
    tick(1);
    // One tick has been made, so one line end means that the old line was not kept in front of the
    // new point.
    EXPECT_EQ(readTestFile(stream).count("\r\n"), 1) << "the leftover is gone";
    tick(2);
    EXPECT_TRUE(readTestFile(stream).endsWith("#540####\r\n"));
    run.monitorEscTick(true);
    EXPECT_FALSE(QFile::exists(stream));
    data = dataLines(chartPath("Long"));
    EXPECT_EQ(data.size(), 3) << "a stream run holds the points taken";
    // The header keeps the number asked for, 2501, although three points were taken; the count of
    // data lines gives the real number.
    EXPECT_TRUE(chartText(chartPath("Long")).contains("Number of Points=2501\n"));
}

TEST_F(AcquisitionRunTest, escAfterFourOfTenPointsPadsTheChartToTen)
{
    startDrive();
    run.cmdStart(manualRun(QStringLiteral("Esc"), {4, 999, 999, 999}, 1, 10));
    tick(4);
    // The argument tells whether Esc is down. A tick with false must leave the run as it is.
    run.monitorEscTick(false);
    EXPECT_EQ(run.state(), AcquisitionRun::State::Sampling) << "no Esc, no end";
    run.monitorEscTick(true);
    EXPECT_EQ(run.state(), AcquisitionRun::State::Idle);
    const QStringList data = dataLines(chartPath("Esc"));
    ASSERT_EQ(data.size(), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(data[i] == "######", i >= 4) << i;
    EXPECT_EQ(sounds.played.size(), 3); // the start, Esc and the end
    EXPECT_TRUE(sounds.played[1].path.endsWith("Complete.wav"));
}

TEST_F(AcquisitionRunTest, lowFreeSpaceEndsAStreamRunAndKeepsItsPoints)
{
    startDrive();
    // One byte below 100,000,000. The 3000 points asked for are more than 2500, so the run uses
    // the stream file.
    freeBytes = 99999999;
    run.cmdStart(manualRun(QStringLiteral("Full"), {4, 999, 999, 999}, 1, 3000));
    tick(1);
    EXPECT_EQ(run.state(), AcquisitionRun::State::Idle);
    const QString stream = chartPath("Full") + ".tcf0";
    EXPECT_EQ(boxes.texts(),
        (QStringList{"Insufficient disk space: 99,999,999 bytes",
            "Insufficient disk space: 99,999,999 bytes. Points were saved on file: " + stream}));
    EXPECT_EQ(boxes.boxes()[0].style, 48);
    EXPECT_TRUE(dataLines(chartPath("Full")).isEmpty()) << "the chart holds its header only";
    EXPECT_TRUE(chartText(chartPath("Full")).endsWith("[TIME/CONTENT]\n"));
    // The point of this tick reached the stream file before the run ended, so it can be recovered
    // from there although the chart has no data.
    EXPECT_TRUE(readTestFile(stream).endsWith("#540####\r\n"));
    EXPECT_TRUE(timers.intervals.isEmpty()) << "nothing starts again after the message";
}

TEST_F(AcquisitionRunTest, aChartFileThatCannotBeWrittenIsNamedInAMessage)
{
    startDrive();
    RunSettings settings = manualRun(QStringLiteral("x"), {4, 999, 999, 999}, 1, 1);
    // The folder does not exist, so the failure shows when the chart is written at the end of the
    // run, not at its start.
    settings.chartFile = project + "/missing folder/Run.cht";
    run.cmdStart(settings);
    tick(1);
    EXPECT_EQ(boxes.texts(), QStringList{"The file could not be written: " + settings.chartFile});
}

// A disk too full for the chart file, whether the points come from memory or from the
// stream file: the chart file there keeps its bytes and the box names it; a stream run's
// points stay in their stream file.
TEST_F(AcquisitionRunTest, aChartFileOnAFullDiskKeepsTheOldFileAndIsNamed)
{
    startDrive();
    for (const qint64 points : {2, 2501}) {
        SCOPED_TRACE(points);
        boxes.clear();
        const QString chart = chartPath("Run");
        const QByteArray old = "[INFO]\r\nDrive Address=1\r\n";
        writeTestFile(chart, old);
        run.cmdStart(manualRun(QStringLiteral("Run"), {4, 999, 999, 999}, 1, points));
        // The first point is taken before the limit applies. In the stream run this lets its line
        // reach the stream file, so the chart is the file that fails.
        tick(1);
        {
            // The old chart has 25 bytes, so files may grow to 35, too few for a new header. The
            // limit is confined to this block and must be lifted before the checks that follow.
            FileSizeLimit full(old.size() + 10);
            if (run.isStreaming())
                run.monitorEscTick(true);
            else
                tick(1);
        }
        EXPECT_EQ(run.state(), AcquisitionRun::State::Idle);
        EXPECT_EQ(boxes.texts(), QStringList{"The file could not be written: " + chart});
        EXPECT_EQ(readTestFile(chart), old);
        // True for the 2501 points, whose stream file is the one copy left of them, and false for
        // the run of 2 points, which had no stream file.
        EXPECT_EQ(QFile::exists(chart + ".tcf0"), points > 2500);
    }
}

TEST_F(AcquisitionRunTest, aChartFileThatIsALinkIsReplacedAndWhatItPointsToStays)
{
    startDrive();
    const QString canary = TestEnvironment::instance().makeFolder(QStringLiteral("chart-canary"));
    writeTestFile(canary + "/Run.cht", "canary");
    // The chart's name is a link to a file in another folder. Writing through it would overwrite
    // the canary there.
    ASSERT_TRUE(QFile::link(canary + "/Run.cht", chartPath("Run")));

    run.cmdStart(manualRun(QStringLiteral("Run"), {4, 999, 999, 999}, 1, 1));
    tick(1);

    EXPECT_EQ(readTestFile(canary + "/Run.cht"), QByteArray("canary"));
    EXPECT_FALSE(QFileInfo(chartPath("Run")).isSymLink());
    EXPECT_TRUE(chartText(chartPath("Run")).startsWith("[INFO]"));
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(AcquisitionRunTest, theIntervalComesFromTheUnit)
{
    struct Case
    {
        IntervalUnit unit;
        const char *text;
        int ms;
    };
    // Milliseconds are used as typed and seconds are multiplied by 1000. For hh:mm:ss the text is
    // ignored: the timer ticks once a second and the run counts the seconds itself.
    const Case cases[] = {{IntervalUnit::Ms, "40000", 40000}, {IntervalUnit::S, "65", 65000},
        {IntervalUnit::Ms, "200", 200}, {IntervalUnit::Hms, "7", 1000}};
    for (const Case &c : cases) {
        RunSettings settings = manualRun(QStringLiteral("Interval"), {4, 999, 999, 999}, 1, 1);
        settings.chart.unit = c.unit;
        settings.intervalText = QLatin1String(c.text);
        EXPECT_EQ(timerIntervalMs(c.unit, settings.intervalText), c.ms) << c.text;
        run.cmdStart(settings);
        EXPECT_EQ(timers.interval(AcquisitionTimer::Acquire), c.ms) << c.text;
        // Ends the run, so that the next case starts from idle.
        run.monitorEscTick(true);
    }
}

TEST_F(AcquisitionRunTest, anHhMmSsIntervalTakesAPointEveryNinetyTicksOf1m30s)
{
    startDrive();
    run.cmdStart(hmsRun(QStringLiteral("Slow"), 2, QStringLiteral("00:01:30")));
    EXPECT_EQ(display.elapsed, "00:00:00");
    // The interval of 1 min 30 s is 90 ticks of one second. After 89 no point may have been taken;
    // the next tick takes it.
    for (int i = 0; i < 89; ++i)
        run.acquireTick();
    EXPECT_EQ(display.elapsed, "00:01:29");
    EXPECT_EQ(run.pointCount(), 0);
    run.acquireTick();
    EXPECT_EQ(run.pointCount(), 1);
    EXPECT_EQ(display.elapsed, "00:00:00") << "the stopwatch starts again after each point";
    for (int i = 0; i < 90; ++i)
        run.acquireTick();
    EXPECT_EQ(run.state(), AcquisitionRun::State::Idle);
    EXPECT_EQ(items(requests(2)), (QStringList{"P004", "P004"}));
    EXPECT_TRUE(chartText(chartPath("Slow")).contains("Scan Time=00:01:30\nUnit=hh:mm:ss\n"));
}

TEST_F(AcquisitionRunTest, aWholeDayOnTheStopwatchIsToldWithTheTimersStopped)
{
    startDrive();
    run.cmdStart(hmsRun(QStringLiteral("Day"), 1, QStringLiteral("23:59:59")));
    // Set after the start, because a run begins with its stopwatch at 00:00:00. One tick now
    // completes the day without 86,399 ticks before it.
    gStopwatch = Stopwatch{23, 59, 59, 0};
    bool timersStopped = false;
    boxes.onBox
        = [&](const platform::MessageBoxRequest &) { timersStopped = timers.intervals.isEmpty(); };
    run.acquireTick();
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].title, "Days That Have Gone By");
    EXPECT_EQ(boxes.boxes()[0].text, "1 day(s) have gone by since u started the stopwatch.");
    EXPECT_EQ(boxes.boxes()[0].style, 64);
    EXPECT_TRUE(timersStopped);
    // The stopwatch has passed 23:59:59 without a point being taken, so this run of one point is
    // still going and both timers must be running again once the box is closed.
    EXPECT_EQ(timers.interval(AcquisitionTimer::Acquire), 1000) << "the run goes on";
    EXPECT_TRUE(timers.isActive(AcquisitionTimer::MonitorEsc));
    EXPECT_EQ(gStopwatch.days, 1);
}

} // namespace
