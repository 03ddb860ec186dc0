// How close the serial link comes to the line's own speed, and what it costs the
// processor: every parameter of a simulated KVX-09 read, then written, through
// PellorClass, with the drive simulator pacing its answers at 9600 baud in a process of
// its own (so its processor time is not counted here).
//
//   build/bench/link_bench [parameters]      (1000 by default)

#include "PacedSimulator.h"
#include "ProcessTime.h"
#include "common/Settings.h"
#include "link/PellorClass.h"
#include "sim/Network.h"
#include "sim/SimulatorProcess.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <sys/resource.h>

using bench::measure;
using bench::Sample;

namespace {

constexpr int kPort = 1;
constexpr int kAddress = 1;
constexpr int kDirect = 7;
constexpr int kReadCharacters = 8 + 14; // request and answer
constexpr int kWriteCharacters = 15 + 2;

void report(const char *what, int done, int failed, int charactersEach, const Sample &sample)
{
    const double wire
        = double(done + failed) * charactersEach * double(sim::Pacing{}.characterNs()) / 1e9;
    std::printf("%s\n", what);
    std::printf("  parameters:       %d (%d failed)\n", done, failed);
    std::printf("  wall time:        %.3f s\n", sample.wallSeconds);
    std::printf("  wire time:        %.3f s (%d characters each at %.4f ms)\n", wire,
        charactersEach, double(sim::Pacing{}.characterNs()) / 1e6);
    std::printf("  wall / wire:      %.4f (target <= 1.03)\n", sample.wallSeconds / wire);
    std::printf("  CPU time:         %.3f s = %.2f %% of one core (target < 2 %%)\n",
        sample.cpuSeconds, 100.0 * sample.cpuSeconds / sample.wallSeconds);
    std::printf("    of which user:  %.3f s = %.2f %%\n", sample.userSeconds,
        100.0 * sample.userSeconds / sample.wallSeconds);
    std::printf("  wake-ups:         %.1f per exchange (the process slept and was woken)\n",
        double(sample.wakeUps) / std::max(done + failed, 1));
}

} // namespace

int main(int argc, char **argv)
{
    // Settings of this run only: the user's own stay untouched.
    QTemporaryDir folder;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.filePath(QStringLiteral("config"))));
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::clamp(std::atoi(argv[1]), 1, 1000) : 1000;

    sim::SimulatorProcess simulator;
    if (!bench::startPacedSimulator(
            simulator, folder, "[drive 1]\nmodel = KVX-09\nP000-P999 = 0\n", kPort))
        return 1;
    MyConf = defaultConf(); // 5 attempts, 300 ms
    MyConf.intSerialPort = kPort;
    WinReg_SaveMyconf();

    PellorClass link;
    if (!link.SerialPortOpen()) {
        std::fprintf(stderr, "the simulator's port did not open\n");
        return 1;
    }
    std::printf("KVX-09 at address %d with 1000 parameters, paced at 9600 baud by tarvenhold-sim "
                "(pid %lld)\n\n",
        kAddress, simulator.processId());

    int read = 0, readFailed = 0;
    const Sample reads = measure([&] {
        for (int parameter = 0; parameter < count; ++parameter) {
            if (link.ReadParameter(kAddress, "8", parameter, kDirect) == PellorClass::kReadOk)
                ++read;
            else
                ++readFailed;
        }
    });
    report("Reads", read, readFailed, kReadCharacters, reads);

    int written = 0, writeFailed = 0;
    const Sample writes = measure([&] {
        for (int parameter = 0; parameter < count; ++parameter) {
            const QString value = QString::number(parameter);
            if (link.WriteParameter(kAddress, "8", parameter, kDirect, value)
                == PellorClass::kWritten)
                ++written;
            else
                ++writeFailed;
        }
    });
    std::printf("\n");
    report("Writes", written, writeFailed, kWriteCharacters, writes);

    link.SerialPortClose();
    simulator.stop();
    return readFailed + writeFailed == 0 ? 0 : 2;
}
