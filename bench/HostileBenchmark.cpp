// What hostile peers and files cost the program's memory, and how the update's transfers
// end against hostile servers:
//
//   build/bench/hostile_bench flood [seconds]     an idle open port under a flooding peer
//   build/bench/hostile_bench drip [seconds]      an idle open port under a dripping peer
//   build/bench/hostile_bench driver [count]      count reads of one shipped driver file
//   build/bench/hostile_bench download            the update's transfers against hostile servers
//
// The peers are tarvenhold-sim in a process of its own (--fault flood, --fault drip=MS),
// so only this process's memory is counted; the servers run in this process on loopback.

#include "common/DriveModels.h"
#include "common/Records.h"
#include "common/Settings.h"
#include "common/Texts.h"
#include "drivecomm/DriverReader.h"
#include "link/PellorClass.h"
#include "platform/Download.h"
#include "platform/MessageBox.h"
#include "platform/SerialPort.h"
#include "sim/SimulatorProcess.h"
#include "tests/support/ResidentMemory.h"
#include "tests/wizards/HttpServer.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Measures resident memory and elapsed time in one of four runs, which main picks by its first
// argument. The flood and drip runs share a path: a simulator process starts, the settings are
// pointed at its port, the link is opened and left idle, and one read is then tried through the
// noise. The driver run fills the global settings and drive record before it reads, and the
// download run fetches from a local server into temporary files. The figures are printed, not
// judged: the exit code is non-zero only when the set-up fails or the mode is unknown.
constexpr int kPort = 1;

double residentMb()
{
    return double(residentBytes()) / 1e6;
}

double peakResidentMb()
{
    // Linux gives ru_maxrss in kilobytes, so 51200 comes out as 51.2. It is a high-water mark for
    // the whole process and never falls, unlike residentMb().
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1e3;
}

void stayIdle(int ms)
{
    QElapsedTimer clock;
    clock.start();
    // The 50 ms cap bounds one round of event handling, so the clock is checked again even while
    // events keep arriving. The wait can overrun by about one round.
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// Answers Ok at once, so that a message box cannot halt a run of thousands of reads with nobody
// there to press a button. The count goes into the report.
class NoBoxes : public platform::MessageBoxHook
{
public:
    int answer(const platform::MessageBoxRequest &) override
    {
        ++count;
        return platform::MessageAnswer::Ok;
    }
    int count = 0;
};

// An open port, left idle with the event loop running, while the simulator sends noise.
int noisyLine(const QTemporaryDir &folder, const QString &fault, int seconds)
{
    const QString network = folder.filePath(QStringLiteral("bench.net"));
    QFile file(network);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write("[drive 1]\nmodel = KVX-09\nP000-P099 = 0\n");
    // Closed before the simulator starts, so that the buffered text is on disk when the other
    // process reads it.
    file.close();
    sim::SimulatorProcess simulator;
    QString error;
    if (!simulator.start(network, {QStringLiteral("--fault"), fault}, &error)) {
        std::fprintf(stderr, "the simulator did not start: %s\n", qPrintable(error));
        return 1;
    }
    simulator.mapToPort(kPort);
    // The port number has to be in the settings before the link opens its port; the rest stays at
    // the defaults.
    MyConf = defaultConf();
    MyConf.intSerialPort = kPort;
    WinReg_SaveMyconf();
    PellorClass link;
    if (!link.SerialPortOpen())
        return 1;
    std::printf("An open port left idle for %d s under --fault %s\n", seconds, qPrintable(fault));
    // Taken once the port is open, so that the cost of opening it does not count as growth.
    const double start = residentMb();
    for (int second = 1; second <= seconds; ++second) {
        stayIdle(1000);
        // A run of 12 s prints at 1, 5, 10 and 12.
        if (second == 1 || second % 5 == 0 || second == seconds)
            std::printf("  after %2d s: resident %.1f MB\n", second, residentMb());
    }
    // Input is taken only after the whole wait, so its size shows how much piled up, to compare
    // with the port's limit.
    const QByteArray waiting = link.ReadInput();
    std::printf("  resident from %.1f MB to %.1f MB; %lld bytes waited unread (the port holds at "
                "most %d)\n",
        start, residentMb(), qint64(waiting.size()), platform::SerialPort::kReadBufferBytes);
    QElapsedTimer clock;
    clock.start();
    const int result = link.ReadParameter(1, "8", 100, 7);
    std::printf("  a read meeting the noise: result %d after %lld ms\n", result, clock.elapsed());
    link.SerialPortClose();
    simulator.stop();
    return 0;
}

int driverReads(const QTemporaryDir &folder, int count)
{
    MyTarvenhold = foldersUnder(folder.path());
    MyTarvenhold.strDrivers = QStringLiteral(SHIPPED_DRIVERS);
    MyConf = defaultConf();
    MyConf.strLanguage = QStringLiteral("English");
    guDrive[1].strAddress = QStringLiteral("01");
    guDrive[1].strType = model::KVX09;
    guDrive[1].strFirmwareVersion = QStringLiteral("2.60");
    NoBoxes boxes;
    platform::installMessageBoxHook(&boxes);
    // One read before the baseline keeps first-time allocations out of the growth. The files are
    // thus read count + 1 times, and a box raised here is counted too.
    ReadFile_Driver(1);
    const double start = residentMb();
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < count; ++i)
        ReadFile_Driver(1);
    std::printf("%d reads of the shipped KVX09V260E.wcd: %.1f s, resident from %.1f MB to %.1f "
                "MB, %d boxes\n",
        count, clock.elapsed() / 1000.0, start, residentMb(), boxes.count);
    // The hook points at a local object, so it must be removed before this function returns.
    platform::installMessageBoxHook(nullptr);
    return 0;
}

// One transfer as the update makes it: the body goes to a file, within the limits given.
void transfer(
    HttpServer &server, const char *what, const QString &path, qint64 byteLimit, int timeLimitMs)
{
    platform::Download download;
    download.setTimeoutMs(timeLimitMs);
    download.setUrl(server.url(path));
    QTemporaryFile sink;
    sink.open();
    QElapsedTimer clock;
    clock.start();
    const double before = residentMb();
    // The sink must already be open here. Its file is deleted when the function ends, so nothing
    // piles up between transfers.
    const platform::DownloadResult result = download.fetch(sink, byteLimit);
    std::printf("  %-44s %s after %5lld ms, %lld bytes kept of %lld sent; resident %.1f -> %.1f "
                "MB\n",
        what, result.ok ? "done  " : "failed", clock.elapsed(), result.bytes,
        server.bodyBytesSent(path), before, residentMb());
}

int downloads()
{
    // The server lives in this process, so its own memory is part of the resident figures. Each
    // path is fetched once, which keeps its count of sent bytes to a single transfer.
    HttpServer server;
    server.serveEndless(QStringLiteral("/endless.rem"));
    server.serveEndless(QStringLiteral("/lying.wcd"));
    server.serveEndless(QStringLiteral("/announced.wcd"), 512LL * 1024 * 1024);
    server.drip(QStringLiteral("/drip.rem"), 2000);
    std::printf("The update's transfers against hostile servers on loopback\n");
    transfer(server, "list without end (limit 4 MB, 10 s)", QStringLiteral("/endless.rem"),
        4 * 1024 * 1024, 10000);
    transfer(server, "file listed as 26 bytes, body without end", QStringLiteral("/lying.wcd"), 26,
        11000);
    transfer(server, "file listed as 26 bytes, announced 512 MB", QStringLiteral("/announced.wcd"),
        26, 11000);
    // At a byte every 2 s, about 5 bytes arrive in 10 s, far below 4 MB, so the time limit is what
    // has to end this one.
    transfer(server, "list, a byte every 2 s (limit 10 s)", QStringLiteral("/drip.rem"),
        4 * 1024 * 1024, 10000);
    std::printf("  peak resident of the whole run: %.1f MB\n", peakResidentMb());
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir folder;
    // Both variables must be set before QApplication is built, since it picks its platform plugin
    // then. The settings go to the temporary folder, and offscreen needs no display.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.filePath(QStringLiteral("config"))));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    // atoi gives 0 for text that is no number, and the modes replace 0 or less with their default:
    // "drip abc" runs for 30 s.
    const int number = argc > 2 ? std::atoi(argv[2]) : 0;
    if (mode == u"flood")
        return noisyLine(folder, QStringLiteral("flood"), number > 0 ? number : 30);
    if (mode == u"drip")
        return noisyLine(folder, QStringLiteral("drip=1"), number > 0 ? number : 30);
    if (mode == u"driver")
        return driverReads(folder, number > 0 ? number : 10000);
    if (mode == u"download")
        return downloads();
    std::fprintf(stderr, "usage: hostile_bench flood|drip [seconds] | driver [count] | download\n");
    return 2;
}
