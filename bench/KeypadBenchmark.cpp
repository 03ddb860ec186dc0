// A keypad window left open and online against a drive paced at the line's real speed:
// whether its poll keeps its pace and what it costs the processor. The soft-starter keypad
// polls once a second (three reads a tick); the servo keypad every 200 ms with 11 reads a
// tick, more line time than the interval, so each tick starts when the one before ends.
// The simulator runs as a process of its own (its processor time is not counted here).
//
//   build/bench/keypad_bench [seconds]      (60 by default, for each keypad)

#include "common/Records.h"
#include "common/Settings.h"
#include "drivecomm/DriverReader.h"
#include "drivecomm/LinkAccess.h"
#include "keypad/windows/frmHMIYBN.h"
#include "keypad/windows/frmHMIZRT.h"
#include "sim/Network.h"
#include "sim/SimulatorProcess.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sys/resource.h>

namespace {

constexpr int kPort = 1;
constexpr int kSoftStarter = 3;
constexpr int kServo = 6;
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
    std::vector<double> tickMs;
    bool counting = false;

protected:
    void tmrHMI_Timer() override
    {
        const auto start = Clock::now();
        Window::tmrHMI_Timer();
        if (counting)
            tickMs.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
};

struct Run
{
    std::vector<double> tickMs;
    double seconds = 0;
    double cpu = 0;
    int readsPerTick = 0;
    int failedReads = 0;
};

// Opens the keypad of `address` as its launcher does, keeps it open `seconds`, closes it.
template <typename Window>
Run runKeypad(sim::SimulatorProcess &simulator, int address, int seconds, const char *statusItem)
{
    gintDriveAddress = address;
    ReadFile_Driver(address);
    SerialPortInitialize();
    TimedKeypad<Window> window;
    Run run;
    const std::size_t logged = simulator.log().size();
    const double cpuBefore = cpuSeconds();
    const auto start = Clock::now();
    window.counting = true;
    // Closed half an interval after the last tick due, so that every tick due has its time.
    QTimer::singleShot(seconds * 1000 + window.pollTimer()->interval() / 2, &window, [&] {
        run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
        run.cpu = cpuSeconds() - cpuBefore;
        window.close();
    });
    window.showFromLauncher();
    run.tickMs = window.tickMs;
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
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.filePath(QStringLiteral("config"))));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::clamp(std::atoi(argv[1]), 5, 3600) : 60;

    const QString network = folder.filePath(QStringLiteral("bench.net"));
    QFile file(network);
    if (!file.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(network));
        return 1;
    }
    file.write("[drive 3]\nmodel = ZRT-03\nP000-P099 = 0\nBV1 = 0x4002 ro\nBV2 = 0 ro\nBV3 = 0\n"
               "[soft-starter 3]\n"
               "[drive 6]\nmodel = YBN-04\nP000-P999 = 0\nBV2 = 0 ro\n"
               "[servo 6]\n");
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
    const double characterMs = double(sim::Pacing{}.characterNs()) / 1e6;
    std::printf("keypads open %d s each against tarvenhold-sim --pace (pid %lld), 9600 baud\n\n",
        seconds, simulator.processId());

    const Run zrt = runKeypad<frmHMIZRT>(simulator, kSoftStarter, seconds, "BV1");
    const int due = int(zrt.seconds); // one a second while the window was open
    const double taken = double(zrt.tickMs.size());
    std::printf("Soft-starter keypad (ZRT-03, 1000 ms interval)\n");
    std::printf("  ticks:            %.0f taken, %d due, ratio %.3f (target >= 0.98)\n", taken, due,
        due ? taken / due : 0.0);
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

    simulator.stop();
    return zrt.failedReads + ybn.failedReads == 0 ? 0 : 2;
}
