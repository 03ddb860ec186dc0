// How the acquisition keeps its interval and what a run costs: four parameters of a
// simulated KVX-09 sampled through the chart library's run engine, with the drive
// simulator in a process of its own (its processor time is not counted here).
//
//   build/bench/chart_bench interval [points]   the window's timers at 200 ms, paced line
//   build/bench/chart_bench engine [points]     ticks back to back, paced line
//   build/bench/chart_bench stream [points]     a streaming run, ticks back to back

#include "BenchEnvironment.h"
#include "ProcessMemory.h"
#include "ProcessTime.h"
#include "charts/AcquisitionRun.h"
#include "charts/ChartInfo.h"
#include "charts/RunTimers.h"
#include "common/Records.h"
#include "common/Settings.h"
#include "common/Texts.h"
#include "drivecomm/DriverReader.h"
#include "drivecomm/LinkAccess.h"
#include "sim/Network.h"
#include "sim/SimulatorProcess.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

// The port that the simulator is mapped to and that the settings name; both must be the same for
// the reads to arrive.
constexpr int kPort = 1;
constexpr int kIntervalMs = 200;
// The 22 characters that one read puts on the line. runEngine() computes the ideal line time from
// them.
constexpr int kReadCharacters = 8 + 14;
// Each of these has a ramp in the script that main() writes. Their number is repeated as "04" in
// runSettings() and as the 4 in the wire formula, so a change here must be made there too.
const std::array<int, 4> kParameters{4, 5, 7, 9}; // no model rules: one read each

// Marks the moment each point is taken; shows nothing.
class BenchDisplay : public AcquisitionDisplay
{
public:
    void enableSettings(bool) override { }
    void showProgressArea(bool) override { }
    // Stamps the clock for each call with a count above 0; a call with 0 takes no stamp.
    // runIntervals() turns the stamps into intervals.
    void showProgress(int, qint64 count) override
    {
        if (count > 0)
            pointsAt.push_back(clock.nsecsElapsed());
    }
    void clearProgressText() override { }
    void showTriggerIndicator(bool) override { }
    bool isTriggerIndicatorShown() const override { return false; }
    void showElapsedTime(const QString &) override { }
    void updateViewChartButton() override { }

    QElapsedTimer clock;
    std::vector<qint64> pointsAt; // ns
};

// User and system time together, since the process started. A single value means little here:
// callers subtract two readings.
double cpuSeconds()
{
    const bench::Usage now = bench::usage();
    return now.userSeconds + now.systemSeconds;
}

// Sorts its own copy, so the caller's order stays, and rounds fraction × (size − 1) to the nearest
// index. With 10 values, 0.5 gives 4.5 + 0.5 = 5, the sixth smallest, and 0.95 gives 8.55 + 0.5,
// cut to 9, the largest. An empty list gives 0.
double percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::size_t(fraction * double(values.size() - 1) + 0.5)];
}

// Compares a list of intervals with the nominal 200 ms: a median of 201 ms is printed as +0.50 %.
// The list must hold at least one value, because the shortest and longest are read through
// iterators that an empty list would leave at its end.
void reportIntervals(const char *what, const std::vector<double> &ms)
{
    const double median = percentile(ms, 0.5);
    const auto [low, high] = std::minmax_element(ms.begin(), ms.end());
    // The largest distance from 200 ms in either direction: 198 and 205 ms give 5.
    double worst = 0;
    for (double value : ms)
        worst = std::max(worst, std::abs(value - kIntervalMs));
    std::printf("%s (%zu intervals)\n", what, ms.size());
    std::printf("  median:           %.2f ms (%+.2f %% of %d ms; target within 2 %%)\n", median,
        100.0 * (median - kIntervalMs) / kIntervalMs, kIntervalMs);
    std::printf(
        "  5 %% / 95 %%:       %.2f / %.2f ms\n", percentile(ms, 0.05), percentile(ms, 0.95));
    std::printf("  shortest/longest: %.2f / %.2f ms (worst %+.2f ms from %d)\n", *low, *high, worst,
        kIntervalMs);
}

// Describes the run in two places, the global uChartInfo and the returned settings. File name and
// interval stand in both and must agree. The global is reset first, so nothing from earlier use
// remains in it.
RunSettings runSettings(const QString &chartFile, qint64 points, const QString &interval)
{
    uChartInfo = tChartInfo{};
    uChartInfo.strFileName = chartFile;
    uChartInfo.strDriveAddress = QStringLiteral("01");
    uChartInfo.strNumberOfParameters = QStringLiteral("04");
    uChartInfo.strNumberOfPoints = QString::number(points);
    uChartInfo.strScanTime = interval;
    RunSettings settings;
    settings.chartFile = chartFile;
    settings.chart.parameters = kParameters;
    settings.chart.unit = IntervalUnit::Ms;
    settings.chart.triggerMode = 1;
    settings.chart.event = 21;
    settings.intervalText = interval;
    return settings;
}

// Measures the run with its own timers ticking in a local event loop, which ends when the run is
// idle again. The intervals are then worked out twice, from the stamps taken in this process and
// from the simulator's log, so that the two ends of the line can be compared.
int runIntervals(const QString &folder, const sim::SimulatorProcess &simulator, qint64 points)
{
    BenchDisplay display;
    RunTimers timers;
    AcquisitionRun run(display, timers, freeDiskBytes);
    // Connects the timers to the run before cmdStart() sets them going. The other two modes leave
    // this out and tick by hand.
    timers.drive(&run);
    // Started before the run, so that even a point taken at once gets a valid stamp.
    display.clock.start();
    run.cmdStart(runSettings(folder + "/Interval.cht", points, QString::number(kIntervalMs)));
    QEventLoop loop;
    QTimer watch;
    // Looks every 50 ms, so the loop may end a little late. The intervals do not suffer, as they
    // come from the stamps.
    QObject::connect(&watch, &QTimer::timeout, &loop, [&] {
        if (run.state() == AcquisitionRun::State::Idle)
            loop.quit();
    });
    watch.start(50);
    const double cpuBefore = cpuSeconds();
    loop.exec();
    const double cpu = cpuSeconds() - cpuBefore;

    std::vector<double> ticks;
    // Starts at the second point, as each interval needs the one before: 1000 points give 999
    // intervals. Dividing by 1e6 turns nanoseconds into milliseconds.
    for (std::size_t i = 1; i < display.pointsAt.size(); ++i)
        ticks.push_back(double(display.pointsAt[i] - display.pointsAt[i - 1]) / 1e6);
    std::vector<double> wire;
    // Below 0 means that no read has been seen yet, so the first one only sets the starting time.
    qint64 previous = -1;
    for (const sim::LoggedRequest &request : simulator.log()) {
        // Picks one request per point: the first parameter's, and only its first attempt, because
        // a repeated attempt would split one interval in two.
        if (request.item == sim::parameter(kParameters[0]) && request.attempt == 1) {
            if (previous >= 0)
                wire.push_back(double(request.atMs - previous));
            previous = request.atMs;
        }
    }
    std::printf(
        "%lld points of 4 parameters every %d ms (the window's timers)\n\n", points, kIntervalMs);
    reportIntervals("Points as the run took them (steady clock)", ticks);
    reportIntervals(
        "Reads of the first parameter as the simulator saw them (its log, whole ms)", wire);
    // From the first point to the last, in seconds: 1000 points at exactly 200 ms give 999 × 0.2 =
    // 199.8 s.
    const double wall = double(display.pointsAt.back() - display.pointsAt.front()) / 1e9;
    std::printf("CPU time:           %.3f s = %.2f %% of one core\n", cpu, 100.0 * cpu / wall);
    return 0;
}

struct Cost
{
    double wall = 0; // s
    double cpu = 0; // s
};

template <typename Work> Cost measure(Work work)
{
    const double cpuBefore = cpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    work();
    // Braces evaluate from left to right, so the wall time is taken before the second reading of
    // the processor time.
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
        cpuSeconds() - cpuBefore};
}

// Measures what the run adds to the line. With no pause between ticks, the time per point is the
// line's time plus the run's own work; the same reads are then repeated without the run. A ratio
// of 1.03 to the wire means 3 % above the computed line time.
int runEngine(const QString &folder, qint64 points)
{
    BenchDisplay display;
    RunTimers timers; // started by the run, never left to tick: the loop below ticks
    AcquisitionRun run(display, timers, freeDiskBytes);
    run.cmdStart(runSettings(folder + "/Engine.cht", points, QString::number(kIntervalMs)));
    timers.stopAll();
    const Cost engine = measure([&] {
        while (run.state() == AcquisitionRun::State::Sampling)
            run.acquireTick();
    });
    // The same reads through the link alone, for what the line and the link cost here.
    const Cost link = measure([&] {
        for (qint64 point = 0; point < points; ++point) {
            for (int parameter : kParameters)
                gobjPellor->ReadParameter(1, QStringLiteral("8"), parameter, 7);
        }
    });
    // Ideal time of one point in seconds: 4 reads × 22 characters × the time of one character. If
    // a character took 1 ms, this would be 0.088 s.
    const double wire = 4.0 * kReadCharacters * double(sim::Pacing{}.characterNs()) / 1e9;
    const double n = double(points);
    std::printf("%lld points of 4 parameters, ticks called back to back\n", points);
    std::printf(
        "  wire per point:   %.2f ms (4 reads of %d characters)\n", 1000 * wire, kReadCharacters);
    std::printf("  run per point:    %.2f ms = %.4f x wire (target <= 1.03); CPU %.3f ms\n",
        1000 * engine.wall / n, engine.wall / n / wire, 1000 * engine.cpu / n);
    std::printf("  link alone:       %.2f ms = %.4f x wire; CPU %.3f ms (4 plain reads)\n",
        1000 * link.wall / n, link.wall / n / wire, 1000 * link.cpu / n);
    std::printf("  run over link:    %.4f\n", engine.wall / link.wall);
    return 0;
}

// Follows memory and processor time over a long run, to show whether memory grows with the number
// of points.
int runStream(const QString &folder, qint64 points)
{
    BenchDisplay display;
    RunTimers timers;
    AcquisitionRun run(display, timers, freeDiskBytes);
    run.cmdStart(runSettings(folder + "/Stream.cht", points, QString::number(kIntervalMs)));
    timers.stopAll();
    // Read after cmdStart(), so that memory taken while starting the run does not count as growth.
    const long rssStart = bench::residentKb();
    long rssHigh = rssStart;
    const double cpuBefore = cpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    std::printf(
        "%lld points of 4 parameters through the point stream file, ticks back to back\n", points);
    std::printf("  resident memory at the start: %ld kB\n", rssStart);
    while (run.state() == AcquisitionRun::State::Sampling) {
        run.acquireTick();
        // Reads memory every 10000 points and once more when the run has left sampling: 25000
        // points give readings at 10000, 20000 and the end. The highest value is the highest of
        // these readings; a peak between two of them is not seen.
        if (run.pointCount() % 10000 == 0 || run.state() != AcquisitionRun::State::Sampling) {
            const long rss = bench::residentKb();
            rssHigh = std::max(rssHigh, rss);
            std::printf("  after %7lld points: %ld kB\n", run.pointCount(), rss);
            // Flushed so that progress appears at once, even when the output goes to a pipe or a
            // file.
            std::fflush(stdout);
        }
    }
    const double wall
        = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double cpu = cpuSeconds() - cpuBefore;
    const double cpuPerPoint = cpu / double(points);
    std::printf(
        "  growth:           %ld kB at the highest (target under 10 MB)\n", rssHigh - rssStart);
    std::printf(
        "  wall time:        %.1f s (%.2f ms a point)\n", wall, 1000 * wall / double(points));
    // Sets the cost of a point against the 200 ms it would have in a real run: 1 ms of processor
    // time is 0.50 % of one core.
    std::printf("  CPU per point:    %.3f ms = %.2f %% of one core at %d ms a point "
                "(target < 2 %%)\n",
        1000 * cpuPerPoint, 100 * cpuPerPoint / (kIntervalMs / 1000.0), kIntervalMs);
    std::printf("  chart file:       %lld bytes; stream file left: %s\n",
        QFileInfo(folder + "/Stream.cht").size(),
        QFile::exists(folder + "/Stream.cht.tcf0") ? "yes" : "no");
    return 0;
}

} // namespace

// Sets up simulator, settings and driver in a temporary folder, runs one mode and takes everything
// down again. The order matters: the environment is set before QApplication reads it, and the
// simulator is mapped to the port before the port is opened. A wrong mode or a failed setup step
// returns 1.
int main(int argc, char **argv)
{
    QTemporaryDir folder;
    bench::prepareWindowedBenchmark(folder);
    QApplication app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLatin1(argv[1]) : QStringLiteral("interval");
    // At least 2 points, so that there is an interval to measure. Text that is not a number reads
    // as 0 and becomes 2 as well.
    const qint64 points = argc > 2 ? std::max(2LL, std::atoll(argv[2]))
        : mode == u"stream"        ? 100000
                                   : 1000;
    if (mode != u"interval" && mode != u"engine" && mode != u"stream") {
        std::fprintf(stderr, "usage: chart_bench interval|engine|stream [points]\n");
        return 1;
    }

    const QString network = folder.filePath(QStringLiteral("bench.net"));
    QFile file(network);
    if (!file.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(network));
        return 1;
    }
    file.write("[drive 1]\nmodel = KVX-09\nP000-P999 = 0\nBV1-BV9 = 0\n"
               "[script 1]\nP004 = ramp 500..600 step 1\nP005 = ramp 0..600 step 7\n"
               "P007 = ramp 0..380 step 3\nP009 = ramp 0..1500 step 11\n");
    file.close();
    sim::SimulatorProcess simulator;
    QString error;
    // The stream mode looks at memory and processor time, so it need not wait for a line at real
    // speed. The other two modes measure timing and need the pacing.
    const QStringList pacing = mode == u"stream" ? QStringList() : QStringList{"--pace"};
    if (!simulator.start(network, pacing, &error)) {
        std::fprintf(stderr, "the simulator did not start: %s\n", qPrintable(error));
        return 1;
    }
    simulator.mapToPort(kPort);

    const QString base = folder.filePath(QStringLiteral("base"));
    QDir().mkpath(base + "/Projects");
    MyTarvenhold = foldersUnder(base);
    // The temporary base folder holds no drivers, so they are taken from the shipped folder, whose
    // path is fixed at build time.
    MyTarvenhold.strDrivers = QStringLiteral(SHIPPED_DRIVERS);
    MyConf = defaultConf(); // 5 attempts, 300 ms
    MyConf.strLanguage = QStringLiteral("English");
    MyConf.intSerialPort = kPort;
    MyConf.strSound = QStringLiteral("No");
    WinReg_SaveMyconf();
    SelectLanguage();
    // Entry 1 must describe the simulated drive: the address that runSettings() names and the
    // model in the network file.
    guDrive[1].strAddress = QStringLiteral("01");
    guDrive[1].strType = QStringLiteral("KVX-09");
    guDrive[1].strFirmwareVersion = QStringLiteral("2.61");
    if (!ReadFile_Driver(1)) {
        std::fprintf(stderr, "no KVX-09 driver in %s\n", SHIPPED_DRIVERS);
        return 1;
    }
    SerialPortInitialize();
    std::printf("KVX-09 at address 1, %s by tarvenhold-sim (pid %lld)\n\n",
        mode == u"stream" ? "unpaced" : "paced at 9600 baud", simulator.processId());

    const QString charts = folder.filePath(QStringLiteral("charts"));
    QDir().mkpath(charts);
    int result = 0;
    if (mode == u"interval")
        result = runIntervals(charts, simulator, points);
    else if (mode == u"engine")
        result = runEngine(charts, points);
    else
        result = runStream(charts, points);
    // The port is closed while the simulator at its other end is still running.
    SerialPortKill();
    simulator.stop();
    return result;
}
