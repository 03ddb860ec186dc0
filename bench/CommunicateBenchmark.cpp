// What the read-all and write-all engines of the communication library add to the serial
// link: every parameter of a simulated KVX-09 with its full description read into a
// project, then written back, with the drive simulator pacing its answers at 9600 baud in
// a process of its own. Wall time is set against the wire time of the telegrams the
// simulator logged; the processor time is this process's. The parameter file and the two
// error files are timed apart.
//
//   build/bench/communicate_bench

#include "BenchEnvironment.h"
#include "PacedSimulator.h"
#include "ProcessTime.h"
#include "common/DriveModels.h"
#include "common/Paths.h"
#include "common/Records.h"
#include "common/Settings.h"
#include "common/Texts.h"
#include "drivecomm/DriverReader.h"
#include "drivecomm/LinkAccess.h"
#include "drivecomm/ParameterTable.h"
#include "parameters/ErrorFiles.h"
#include "parameters/ParameterProgress.h"
#include "parameters/ReadAll.h"
#include "parameters/WriteAll.h"
#include "sim/Network.h"
#include "sim/SimulatorProcess.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

using bench::measure;
using bench::Sample;

namespace {

constexpr int kPort = 1;
constexpr int kAddress = 1;
constexpr int kReadCharacters = 8 + 14; // request and answer
constexpr int kWriteCharacters = 15 + 2;

// The line time of the telegrams logged from `first` on, and how many failed.
struct Wire
{
    int reads = 0;
    int writes = 0;
    int failed = 0;
    double seconds = 0;
};

Wire wireOf(const sim::RequestLog &log, std::size_t first)
{
    Wire wire;
    const double character = double(sim::Pacing{}.characterNs()) / 1e9;
    for (std::size_t i = first; i < log.size(); ++i) {
        const sim::LoggedRequest &request = log[i];
        if (request.isRead()) {
            ++wire.reads;
            wire.seconds += kReadCharacters * character;
        } else if (request.isWrite()) {
            ++wire.writes;
            wire.seconds += kWriteCharacters * character;
        }
        if (request.outcome != sim::Outcome::Answered
            && request.outcome != sim::Outcome::Acknowledged)
            ++wire.failed;
    }
    return wire;
}

void report(const char *what, const Wire &wire, const Sample &sample)
{
    std::printf("%s\n", what);
    std::printf("  telegrams:        %d reads, %d writes (%d not answered or refused)\n",
        wire.reads, wire.writes, wire.failed);
    std::printf("  wall time:        %.3f s\n", sample.wallSeconds);
    std::printf(
        "  wire time:        %.3f s (8 + 14 characters a read, 15 + 2 a write)\n", wire.seconds);
    std::printf("  wall / wire:      %.4f (target <= 1.03)\n", sample.wallSeconds / wire.seconds);
    std::printf("  CPU time:         %.3f s = %.2f %% of one core (target < 2 %%)\n",
        sample.cpuSeconds, 100.0 * sample.cpuSeconds / sample.wallSeconds);
    std::printf("    of which user:  %.3f s = %.2f %%\n", sample.userSeconds,
        100.0 * sample.userSeconds / sample.wallSeconds);
}

// The median and the slowest of 21 writes of a file, in milliseconds.
struct FileTime
{
    double medianMs;
    double slowestMs;
};

template <typename Write> FileTime timeWrites(Write write)
{
    std::vector<double> times;
    for (int run = 0; run < 21; ++run)
        times.push_back(measure(write).wallSeconds * 1000);
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.back()};
}

void reportFile(const char *what, const FileTime &time, int lines)
{
    std::printf("  %-38s median %6.2f ms, slowest %6.2f ms (%.3f ms a line)\n", what, time.medianMs,
        time.slowestMs, time.medianMs / lines);
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir folder;
    bench::prepareWindowedBenchmark(folder);
    QApplication app(argc, argv);

    // A base folder with the shipped drivers and a project holding a KVX-09 at address 1.
    MyTarvenhold = foldersUnder(folder.filePath(QStringLiteral("base")));
    MyTarvenhold.strDrivers = QStringLiteral(SHIPPED_DRIVERS);
    const QString project = MyTarvenhold.strProjects + QStringLiteral("/Bench");
    QDir().mkpath(project);
    MyProject.strName = QStringLiteral("Bench");
    MyProject.strFolder = project;
    MyProject.strMainFile = project + QStringLiteral("/Project.qtp");
    MyConf = defaultConf(); // 5 attempts, 300 ms
    MyConf.intSerialPort = kPort;
    MyConf.strSound = QStringLiteral("No");
    MyConf.strShrinkEffect = QStringLiteral("No");
    SelectLanguage();
    guDrive[kAddress].strAddress = QStringLiteral("01");
    guDrive[kAddress].strType = model::KVX09;
    guDrive[kAddress].strFirmwareVersion = QStringLiteral("2.60");

    sim::SimulatorProcess simulator;
    if (!bench::startPacedSimulator(simulator, folder,
            "[drive 1]\nmodel = KVX-09\nfirmware = 2.60\nP000-P999 = 0\nBV1-BV9 = 0\n", kPort))
        return 1;
    WinReg_SaveMyconf();
    WinReg_SaveMyProject();
    WinReg_SaveMyTarvenhold();

    gintDriveAddress = kAddress;
    SerialPortInitialize();
    if (!ReadFile_Driver(kAddress)) {
        std::fprintf(stderr, "no driver for the KVX-09\n");
        return 1;
    }
    int described = 0;
    for (int n = 0; n < kParameterCount; ++n)
        described += guParameter[kAddress].blnExists[std::size_t(n)] ? 1 : 0;
    std::printf("KVX-09 2.60 at address %d, %d parameters described, paced at 9600 baud by "
                "tarvenhold-sim (pid %lld)\n\n",
        kAddress, described, simulator.processId());

    // In the program the main window has been on the screen long before a read: the first
    // window this process paints (its fonts, style and screen buffer) is shown before the
    // measurement, so that it does not count as the read's.
    {
        ParameterProgress warmUp(QStringLiteral("Tarvenhold"), 1);
        warmUp.step(1, false);
    }

    // Reading, as ShowReading runs it after loading the description.
    std::size_t first = simulator.log().size();
    ReadAllResult result = ReadAllResult::NotRun;
    const Sample reading = measure([&] {
        if (IsDriveStatusOk(kAddress))
            result = ReadAllPXXX(kAddress);
    });
    const Wire readWire = wireOf(simulator.log(), first);
    report("Read all (status check, control mode, every parameter, files)", readWire, reading);

    // Writing the contents just read back into the drive, as the transfer does.
    std::printf("\n");
    first = simulator.log().size();
    const Sample writing = measure([&] {
        if (ActionsBeforeWriting(kAddress, kAddress)) {
            WriteAllPXXX(kAddress, kAddress, true);
            ActionsAfterWriting(kAddress, kAddress, true);
        }
    });
    const Wire writeWire = wireOf(simulator.log(), first);
    report("Write all (before, every writable parameter, after)", writeWire, writing);
    SerialPortKill();
    simulator.stop();
    const bool writtenWithoutErrors = !QFile::exists(ConcFileName_WriteErr(kAddress));

    // The files, each written whole as a run leaves it: the parameter file, and an error
    // file with a line for every described parameter.
    const QString par = ConcFileName_XX_par(kAddress);
    const QString rer = ConcFileName_ReadErr(kAddress);
    const QString wer = ConcFileName_WriteErr(kAddress);
    const FileTime parTime = timeWrites([&] { SalvaParametrosNoArquivoPAR(par, kAddress); });
    const auto errorFile = [&](const QString &path, bool reading) {
        QFile::remove(path);
        for (int n = 0; n < kParameterCount; ++n) {
            if (!guParameter[kAddress].blnExists[std::size_t(n)])
                continue;
            if (reading)
                AppendReadingErrorInFile(path, n, ErrorCodeIntoErrorMsg(4));
            else
                AppendWritingErrorInFile(path, n, guParameter[kAddress].strContent[std::size_t(n)],
                    ErrorCodeIntoErrorMsg(1));
        }
    };
    const FileTime rerTime = timeWrites([&] { errorFile(rer, true); });
    const FileTime werTime = timeWrites([&] { errorFile(wer, false); });
    std::printf("\nFiles written whole, 21 times each (target < 5 ms each)\n");
    reportFile(".par (written at once, synced):", parTime, described - 2);
    reportFile(".rer (a line appended per parameter):", rerTime, described);
    reportFile(".wer (a line appended per parameter):", werTime, described);

    const bool complete = result == ReadAllResult::Read && writtenWithoutErrors
        && readWire.failed + writeWire.failed == 0;
    return complete ? 0 : 2;
}
