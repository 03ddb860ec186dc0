// The parameter grid: opening the offline editor (the shipped KVX-09 description and a
// generated one of 1000 parameters) up to the window shown with every row filled; one
// online poll against the drive simulator paced at 9600 baud in a process of its own, set
// against the wire time of its reads, and the processor time while the window sits online;
// the export of the generated grid to a workbook and its printout to PDF.
//
//   build/bench/grid_bench

#include "PacedSimulator.h"
#include "ProcessTime.h"
#include "common/DriveModels.h"
#include "common/Paths.h"
#include "common/Records.h"
#include "common/Settings.h"
#include "common/Texts.h"
#include "drivecomm/LinkAccess.h"
#include "parameters/GridOutput.h"
#include "parameters/ParameterGridCommands.h"
#include "parameters/ParameterGridView.h"
#include "parameters/frmParameters.h"
#include "platform/MessageBox.h"
#include "platform/PrintJob.h"
#include "sim/Network.h"
#include "sim/SimulatorProcess.h"
#include "tests/support/PdfText.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

using bench::measure;
using bench::Sample;

namespace {

constexpr int kPort = 1;
constexpr int kKvx09 = 3; // not 1: the editor offers address 1 the user parameter sets
constexpr int kGenerated = 4;
constexpr int kReadCharacters = 8 + 14; // request and answer

// Stops the clock when the parameter window shows, and closes it.
class ShownWatch : public QObject
{
public:
    QElapsedTimer clock;
    qint64 shownNs = -1;
    int rows = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *window = qobject_cast<frmParameters *>(watched)) {
                shownNs = clock.nsecsElapsed();
                rows = window->grid().model().rows();
                QTimer::singleShot(0, window, [window] { window->reject(); });
            }
        }
        return false;
    }
};

// The median and the slowest of `runs` openings of the offline editor, in milliseconds.
void timeOpening(const char *what, int address, int runs)
{
    ShownWatch watch;
    qApp->installEventFilter(&watch);
    std::vector<double> times;
    int rows = 0;
    for (int run = 0; run < runs; ++run) {
        watch.shownNs = -1;
        watch.clock.start();
        ShowParametersOffLineEditorCommand(address);
        if (watch.shownNs < 0) {
            std::fprintf(stderr, "the window did not show for %s\n", what);
            break;
        }
        times.push_back(double(watch.shownNs) / 1e6);
        rows = watch.rows;
    }
    qApp->removeEventFilter(&watch);
    if (times.empty())
        return;
    std::sort(times.begin(), times.end());
    std::printf("  %-34s %5d grid rows: median %7.1f ms, slowest %7.1f ms (%d runs)\n", what, rows,
        times[times.size() / 2], times.back(), int(times.size()));
}

// A description of 1000 parameters P000..P999 with a group row every 50.
QByteArray generatedDescription()
{
    QByteArray text = "[DRIVER]\r\nType=KVX-07\r\nFirmware Version=9.90\r\n[PARAMETERS]\r\n";
    for (int n = 0; n < 1000; ++n) {
        if (n % 50 == 0)
            text += QStringLiteral("##GROUP %1############\r\n").arg(n / 50 + 1).toLatin1();
        text += QStringLiteral("#P%1#Generated parameter %2#0 ... 9999#%3#s#DirectF0#Yes##1#0#"
                               "9999###\r\n")
                    .arg(n, 3, 10, QChar(u'0'))
                    .arg(n)
                    .arg(n % 10)
                    .toLatin1();
    }
    return text;
}

// A box the benchmark did not expect is printed and answered, so no run waits on it.
class PrintedBoxes : public platform::MessageBoxHook
{
public:
    PrintedBoxes() { platform::installMessageBoxHook(this); }
    ~PrintedBoxes() override { platform::installMessageBoxHook(nullptr); }
    int answer(const platform::MessageBoxRequest &request) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(request.text));
        return platform::MessageAnswer::No;
    }
};

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir folder;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.filePath(QStringLiteral("config"))));
    // The monitor's window of 1200 x 800 pixels needs a screen larger than the headless
    // platform's own (800 x 600), which would take it back within its bounds.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" BENCH_DIR "/screen-1920x1080.json");
    QApplication app(argc, argv);
    const PrintedBoxes boxes;

    // A base folder with a copy of the shipped drivers (the generated description joins
    // them) and a project with a KVX-09 at address 1 and the generated drive at 2.
    MyTarvenhold = foldersUnder(folder.filePath(QStringLiteral("base")));
    MyTarvenhold.strDrivers = folder.filePath(QStringLiteral("Drivers"));
    QDir().mkpath(MyTarvenhold.strDrivers);
    for (const QString &name : QDir(QStringLiteral(SHIPPED_DRIVERS)).entryList(QDir::Files))
        QFile::copy(
            QStringLiteral(SHIPPED_DRIVERS "/") + name, MyTarvenhold.strDrivers + u'/' + name);
    const QString project = MyTarvenhold.strProjects + QStringLiteral("/Bench");
    QDir().mkpath(project);
    MyProject.strName = QStringLiteral("Bench");
    MyProject.strFolder = project;
    MyProject.strMainFile = project + QStringLiteral("/Project.qtp");
    MyProject.intSelectedDrive = kKvx09;
    MyConf = defaultConf();
    MyConf.intSerialPort = kPort;
    MyConf.strSound = QStringLiteral("No");
    MyConf.strShrinkEffect = QStringLiteral("No");
    MyConf.strSoundClosingWindow = QStringLiteral("No");
    MyConf.strMaximizedfrmParameters = QStringLiteral("No");
    SelectLanguage();
    const auto setDrive = [](int address, QLatin1String model, const char *firmware) {
        tDrive &drive = guDrive[std::size_t(address)];
        drive.strAddress = QStringLiteral("%1").arg(address, 2, 10, QChar(u'0'));
        drive.strType = model;
        drive.strFirmwareVersion = QString::fromLatin1(firmware);
    };
    setDrive(kKvx09, model::KVX09, "2.60");
    setDrive(kGenerated, model::KVX07, "9.90");
    QString generatedName;
    ConcFileName_CommunicationDriver(kGenerated, generatedName);
    if (generatedName.isEmpty()) {
        std::fprintf(stderr, "no driver file name for the generated drive\n");
        return 1;
    }
    {
        QFile file(generatedName);
        if (!file.open(QIODevice::WriteOnly) || file.write(generatedDescription()) < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(generatedName));
            return 1;
        }
    }
    {
        // Parameter files with a content for every parameter.
        QByteArray kvx = "[PARAMETERS]\r\n";
        QByteArray generated = "[PARAMETERS]\r\n";
        for (int n = 0; n < 1000; ++n) {
            const QByteArray line
                = QStringLiteral("P%1=%2\r\n").arg(n, 3, 10, QChar(u'0')).arg(n % 7).toLatin1();
            generated += line;
            if (n == 202)
                kvx += "P202=0\r\n"; // a valid control mode
            else if (n != 990 && n != 991)
                kvx += line;
        }
        QFile one(ConcFileName_XX_par(kKvx09));
        QFile two(ConcFileName_XX_par(kGenerated));
        if (!one.open(QIODevice::WriteOnly) || !two.open(QIODevice::WriteOnly) || one.write(kvx) < 0
            || two.write(generated) < 0) {
            std::fprintf(stderr, "cannot write the parameter files\n");
            return 1;
        }
    }
    WinReg_SaveMyconf();
    WinReg_SaveMyProject();
    WinReg_SaveMyTarvenhold();

    std::printf("Opening the offline editor, from the call to the window shown, rows filled "
                "(target < 150 ms for the KVX-09)\n");
    timeOpening("KVX-09 2.60 (shipped description)", kKvx09, 21);
    timeOpening("generated, 1000 parameters", kGenerated, 11);

    // Export and printout of the generated grid.
    {
        frmParameters window(kGenerated);
        gintDriveAddress = kGenerated;
        window.LoadFilesIntoWindow(true);
        window.FormatCells();
        const ParameterGridModel &grid = window.grid().model();
        const QString workbook = folder.filePath(QStringLiteral("bench.xlsx"));
        QString error;
        bool exported = false;
        const Sample exporting = measure([&] {
            exported = ExportGridToWorkbook(
                grid, workbook, [&](int row) { return window.grid().showsBitMap(row); }, &error);
        });
        const QString pdf = folder.filePath(QStringLiteral("bench.pdf"));
        bool printed = false;
        const Sample printing = measure([&] {
            PdfPrintTarget target(pdf);
            platform::PrintJob job(project);
            platform::Printer &printer = job.printer();
            printer.setScale(platform::Printer::Scale::Twips);
            PrintFlexGrid(printer, grid, 1417.5, 1134, QStringLiteral("Arial"));
            printed = job.end();
        });
        std::printf("\nThe generated grid, %d rows\n", grid.rows());
        std::printf("  export to a workbook:  %7.1f ms (target < 500 ms)%s\n",
            exporting.wallSeconds * 1000, exported ? "" : " FAILED");
        std::printf("  printout to PDF:       %7.1f ms (target < 2000 ms)%s\n",
            printing.wallSeconds * 1000, printed ? "" : " FAILED");
    }

    // Online: the KVX-09 against the paced simulator.
    sim::SimulatorProcess simulator;
    if (!bench::startPacedSimulator(simulator, folder,
            "[drive 3]\nmodel = KVX-09\nfirmware = 2.60\nP000-P999 = 0\nBV1-BV9 = 0\n", kPort))
        return 1;
    gintDriveAddress = kKvx09;
    SerialPortInitialize();
    {
        // The operating-mode check is left out: it is the wizards' part of the poll.
        frmParameters window(kKvx09, [](int &) { return true; });
        window.LoadFilesIntoWindow(false);
        window.FormatCells();
        window.CorrectParameterNumberInGrid();
        window.setWindowState(Qt::WindowNoState);
        window.resize(1200, 800);
        window.show();
        QApplication::processEvents();
        window.OnLineIndication(false);
        window.startMonitoring();
        window.tmrMonitoring()->stop();
        window.tmrElapsedTime()->stop();
        window.tmrMonitoring_Timer(); // online, rows arranged
        const double character = double(sim::Pacing{}.characterNs()) / 1e9;
        std::vector<double> ratios;
        std::vector<double> cpu;
        std::size_t reads = 0;
        Sample poll;
        for (int run = 0; run < 5; ++run) {
            const std::size_t first = simulator.log().size();
            poll = measure([&] { window.tmrMonitoring_Timer(); });
            const sim::RequestLog log = simulator.log();
            reads = 0;
            for (std::size_t i = first; i < log.size(); ++i)
                reads += log[i].isRead() ? 1 : 0;
            ratios.push_back(poll.wallSeconds / (double(reads) * kReadCharacters * character));
            cpu.push_back(poll.cpuSeconds * 1000);
        }
        std::sort(ratios.begin(), ratios.end());
        std::printf("\nOne online poll, KVX-09, %d rows on screen: %zu reads (status, P202 and "
                    "the shown parameter rows), %.3f s on the wire\n",
            window.msgParameters()->rowsOnScreen(), reads,
            double(reads) * kReadCharacters * character);
        std::printf("  wall / wire:  median %.4f, worst %.4f of 5 polls (target <= 1.05)\n",
            ratios[ratios.size() / 2], ratios.back());
        std::sort(cpu.begin(), cpu.end());
        std::printf("  CPU a poll:   median %.1f ms\n", cpu[cpu.size() / 2]);

        // The window left online for ten seconds, the timers running.
        window.tmrMonitoring()->start();
        window.tmrElapsedTime()->start();
        const Sample sitting = measure([&] {
            QEventLoop loop;
            QTimer::singleShot(10000, &loop, &QEventLoop::quit);
            loop.exec();
        });
        window.tmrMonitoring()->stop();
        window.tmrElapsedTime()->stop();
        std::printf("  online for %.1f s: CPU %.3f s = %.2f %% of one core (target < 2 %%)\n",
            sitting.wallSeconds, sitting.cpuSeconds,
            100.0 * sitting.cpuSeconds / sitting.wallSeconds);
        window.grid().blnContentChanged = false;
        window.reject();
    }
    SerialPortKill();
    simulator.stop();
    return 0;
}
