// A keypad window left open and online against a drive paced at the line's real speed:
// whether its poll keeps its pace and what it costs the processor. The soft-starter keypad
// polls once a second (three reads a tick); the servo keypad every 200 ms with 11 reads a
// tick, more line time than the interval, so each tick starts when the one before ends.
// The inverter keypad polls a KVX-09 and a DQV-04 once a second (10 and 7 reads a tick).
// The simulator runs as a process of its own (its processor time is not counted here).
//
//   build/bench/keypad_bench [seconds]      (60 by default, for each keypad)

#include "BenchEnvironment.h"
#include "common/Records.h"
#include "common/Settings.h"
#include "drivecomm/DriverReader.h"
#include "drivecomm/LinkAccess.h"
#include "drivecomm/ParameterTable.h"
#include "keypad/windows/KeypadModule.h"
#include "keypad/windows/frmHMIKVX.h"
#include "keypad/windows/frmHMIYBN.h"
#include "keypad/windows/frmHMIZRT.h"
#include "sim/Network.h"
#include "sim/SimulatorProcess.h"
#include "wizards/modecheck/OperatingMode.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sys/resource.h>
#include <type_traits>

namespace {

constexpr int kPort = 1;
constexpr int kSoftStarter = 3;
constexpr int kServo = 6;
constexpr int kInverter = 4;
constexpr int kDcDrive = 5;
constexpr int kReadCharacters = 8 + 14; // request and answer

using Clock = std::chrono::steady_clock;

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds
        = [](const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Times every tick of the window's poll.
template <typename Window> class TimedKeypad : public Window
{
public:
    using Window::Window;
    std::vector<double> tickMs;
    std::vector<Clock::time_point> tickStarts;
    Clock::time_point shownAt;
    bool counting = false;

protected:
    void tmrHMI_Timer() override
    {
        const auto start = Clock::now();
        Window::tmrHMI_Timer();
        if (counting) {
            tickStarts.push_back(start);
            tickMs.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
    }
    // The launcher starts the poll's timer just before the window shows: ticks are due from
    // here.
    void showEvent(QShowEvent *event) override
    {
        shownAt = Clock::now();
        Window::showEvent(event);
    }
};

struct Run
{
    std::vector<double> tickMs;
    double seconds = 0;
    int due = 0; // ticks due from the window's show to its close
    double longestGapMs = 0; // between the starts of two ticks
    double cpu = 0;
    int readsPerTick = 0;
    int failedReads = 0;
};

// Opens the keypad of `address` as its launcher does, keeps it open `seconds`, closes it.
template <typename Window, typename... Args>
Run runKeypad(sim::SimulatorProcess &simulator, int address, int seconds, const char *statusItem,
    Args &&...args)
{
    gintDriveAddress = address;
    MyProject.intSelectedDrive = address;
    ReadFile_Driver(address);
    guParameterBackup[std::size_t(address)] = guParameter[std::size_t(address)];
    SerialPortInitialize();
    TimedKeypad<Window> window(std::forward<Args>(args)...);
    if constexpr (std::is_same_v<Window, frmHMIKVX>)
        window.adjustForLauncher();
    Run run;
    const std::size_t logged = simulator.log().size();
    const double cpuBefore = cpuSeconds();
    const auto start = Clock::now();
    window.counting = true;
    // Closed half an interval after the last tick due, so that every tick due has its time.
    const int interval = window.pollTimer()->interval();
    // A precise timer: a coarse one (Qt's choice for long ones) may close the window up to 5 %
    // late, and the ticks due with it.
    QTimer::singleShot(seconds * 1000 + interval / 2, Qt::PreciseTimer, &window, [&] {
        const auto now = Clock::now();
        run.seconds = std::chrono::duration<double>(now - start).count();
        run.due = int(std::chrono::duration<double, std::milli>(now - window.shownAt).count())
            / interval;
        run.cpu = cpuSeconds() - cpuBefore;
        window.close();
    });
    window.showFromLauncher();
    run.tickMs = window.tickMs;
    for (std::size_t i = 1; i < window.tickStarts.size(); ++i)
        run.longestGapMs = std::max(run.longestGapMs,
            std::chrono::duration<double, std::milli>(
                window.tickStarts[i] - window.tickStarts[i - 1])
                .count());
    SerialPortKill();

    const sim::RequestLog log = simulator.log();
    int reads = 0, ticks = 0;
    for (std::size_t i = logged; i < log.size(); ++i) {
        const sim::LoggedRequest &request = log[i];
        if (!request.isRead())
            continue;
        if (request.attempt > 1 || request.outcome != sim::Outcome::Answered)
            ++run.failedReads;
        if (request.attempt == 1)
            ++reads;
        if (request.attempt == 1 && request.item
            && request.item->toString() == QLatin1String(statusItem))
            ++ticks;
    }
    run.readsPerTick = ticks ? (reads + ticks / 2) / ticks : 0;
    return run;
}

double mean(const std::vector<double> &values)
{
    double sum = 0;
    for (double v : values)
        sum += v;
    return values.empty() ? 0 : sum / double(values.size());
}

// Ticks of a keypad that polls once a second.
void reportTicks(const Run &run)
{
    std::printf("  ticks:            %zu taken, %d due, ratio %.3f (target >= 0.98); longest "
                "gap %.0f ms\n",
        run.tickMs.size(), run.due, run.due ? double(run.tickMs.size()) / run.due : 0.0,
        run.longestGapMs);
}

void reportCpu(const Run &run)
{
    std::printf("  CPU time:         %.3f s = %.2f %% of one core (target < 2 %%)\n", run.cpu,
        100.0 * run.cpu / run.seconds);
    std::printf("  failed reads:     %d\n", run.failedReads);
}

void writeDriveRecord(int address, const char *model, const char *firmware)
{
    tDrive &drive = guDrive[std::size_t(address)];
    drive = tDrive{};
    drive.strAddress = QStringLiteral("%1").arg(address, 2, 10, QChar(u'0'));
    drive.strType = QString::fromLatin1(model);
    drive.strFirmwareVersion = QString::fromLatin1(firmware);
}

} // namespace

int main(int argc, char **argv)
{
    // Settings and folders of this run only: the user's own stay untouched.
    QTemporaryDir folder;
    bench::prepareWindowedBenchmark(folder);
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::clamp(std::atoi(argv[1]), 5, 3600) : 60;

    const QString network = folder.filePath(QStringLiteral("bench.net"));
    QFile file(network);
    if (!file.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(network));
        return 1;
    }
    file.write(
        "[drive 3]\nmodel = ZRT-03\nP000-P099 = 0\nBV1 = 0x4002 ro\nBV2 = 0 ro\nBV3 = 0\n"
        "[soft-starter 3]\n"
        "[drive 6]\nmodel = YBN-04\nP000-P999 = 0\nBV2 = 0 ro\n"
        "[servo 6]\n"
        "[drive 4]\nmodel = KVX-09\nP000-P999 = 0\nP208 = 1800\nBV1-BV9 = 0\nBV2 = 0x0200 ro\n"
        "[inverter 4]\n"
        "[drive 5]\nmodel = DQV-04\nP000-P999 = 0\nBV1-BV9 = 0\nBV2 = 0x1A00 ro\n"
        "[inverter 5]\n");
    file.close();

    sim::SimulatorProcess simulator;
    QString error;
    if (!simulator.start(network, {QStringLiteral("--pace")}, &error)) {
        std::fprintf(stderr, "the simulator did not start: %s\n", qPrintable(error));
        return 1;
    }
    simulator.mapToPort(kPort);
    MyConf = defaultConf(); // 5 attempts, 300 ms
    MyConf.intSerialPort = kPort;
    MyConf.strSound = QStringLiteral("No");
    MyConf.strShrinkEffect = QStringLiteral("No");
    MyTarvenhold = foldersUnder(folder.path());
    MyTarvenhold.strDrivers = QStringLiteral(SHIPPED_DRIVERS);
    WinReg_SaveMyconf();
    WinReg_SaveMyTarvenhold();
    writeDriveRecord(kSoftStarter, "ZRT-03", "1.30");
    writeDriveRecord(kServo, "YBN-04", "1.20");
    writeDriveRecord(kInverter, "KVX-09", "2.60");
    writeDriveRecord(kDcDrive, "DQV-04", "1.20");
    const double characterMs = double(sim::Pacing{}.characterNs()) / 1e6;
    std::printf("keypads open %d s each against tarvenhold-sim --pace (pid %lld), 9600 baud\n\n",
        seconds, simulator.processId());

    const Run zrt = runKeypad<frmHMIZRT>(simulator, kSoftStarter, seconds, "BV1");
    std::printf("Soft-starter keypad (ZRT-03, 1000 ms interval)\n");
    reportTicks(zrt);
    std::printf("  reads a tick:     %d, tick time %.1f ms on average\n", zrt.readsPerTick,
        mean(zrt.tickMs));
    reportCpu(zrt);

    const Run ybn = runKeypad<frmHMIYBN>(simulator, kServo, seconds, "BV2");
    const double wireMs = ybn.readsPerTick * kReadCharacters * characterMs;
    const double tickMs = mean(ybn.tickMs);
    std::printf("\nServo keypad (YBN-04, 200 ms interval)\n");
    std::printf("  ticks:            %zu in %.1f s\n", ybn.tickMs.size(), ybn.seconds);
    std::printf("  reads a tick:     %d, wire time %.1f ms (%d characters each at %.4f ms)\n",
        ybn.readsPerTick, wireMs, kReadCharacters, characterMs);
    std::printf("  tick time:        %.1f ms on average, %.1f ms at most\n", tickMs,
        ybn.tickMs.empty() ? 0.0 : *std::max_element(ybn.tickMs.begin(), ybn.tickMs.end()));
    std::printf("  tick / wire:      %.4f (target <= 1.05)\n", wireMs > 0 ? tickMs / wireMs : 0.0);
    std::printf("  tick period:      %.1f ms (ticks follow each other)\n",
        ybn.tickMs.empty() ? 0.0 : ybn.seconds * 1000.0 / double(ybn.tickMs.size()));
    reportCpu(ybn);

    // The inverter keypad, with the operating-mode check of the launcher (the KVX-09 waits
    // in no commissioning mode, so the check is one read).
    const frmHMIKVX::ModeCheck check = [](int &address) { return OperatingModeKVX09(address); };
    int failed = zrt.failedReads + ybn.failedReads;
    const std::pair<int, const char *> inverters[] = {{kInverter, "KVX-09"}, {kDcDrive, "DQV-04"}};
    for (const auto &[address, name] : inverters) {
        const Run kvx = runKeypad<frmHMIKVX>(simulator, address, seconds, "BV2", check);
        std::printf("\nInverter keypad (%s, 1000 ms interval)\n", name);
        reportTicks(kvx);
        std::printf("  reads a tick:     %d, wire time %.1f ms, tick time %.1f ms on average\n",
            kvx.readsPerTick, kvx.readsPerTick * kReadCharacters * characterMs, mean(kvx.tickMs));
        reportCpu(kvx);
        failed += kvx.failedReads;
    }

    simulator.stop();
    return failed == 0 ? 0 : 2;
}
