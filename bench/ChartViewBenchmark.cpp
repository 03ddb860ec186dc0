// The chart window and the export on long chart files, headless. The chart file is
// generated here (two curves) in a temporary folder and removed afterwards.
//
//   build/bench/chart_view_bench window [points]   opening and scrolling (default 1000000)
//   build/bench/chart_view_bench export [points]   the workbook export (default 100000)

#include "BenchEnvironment.h"
#include "ProcessMemory.h"
#include "charts/ChartExport.h"
#include "charts/ChartInfo.h"
#include "charts/frmChart.h"
#include "common/DriveModels.h"
#include "common/Records.h"
#include "common/Settings.h"
#include "common/Texts.h"
#include "platform/MessageBox.h"
#include "tests/charts/GeneratedChart.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QScrollBar>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Answers every question Yes (or OK) and prints what was asked.
class YesBoxes : public platform::MessageBoxHook
{
public:
    // Installing itself on construction means a message box raised while this object lives is
    // answered at once, so no run stops waiting for a click.
    YesBoxes() { platform::installMessageBoxHook(this); }
    // Passing nullptr takes the hook out before the object dies, so no pointer to a destroyed hook
    // stays installed.
    ~YesBoxes() override { platform::installMessageBoxHook(nullptr); }
    int answer(const platform::MessageBoxRequest &request) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(request.text));
        // The mask keeps only the low three bits of the style, so other flags set in it do not
        // disturb the comparison with YesNo.
        return (request.style & 7) == platform::MessageStyle::YesNo ? platform::MessageAnswer::Yes
                                                                    : platform::MessageAnswer::Ok;
    }
};

// Keeps the fraction: 1,500,000 ns gives 1.5 ms.
double ms(const QElapsedTimer &clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

int benchWindow(const QString &chart)
{
    // Taken before the window exists but after main has generated the file, so the generation is
    // part of this baseline.
    const long rssBefore = bench::residentKb();
    QElapsedTimer clock;
    clock.start();
    frmChart window;
    if (!window.Create1Chart(chart))
        return 2;
    window.UpdateControls();
    window.show();
    // repaint() paints synchronously, where update() would only queue the painting; the first
    // drawing is therefore inside the measured time.
    window.repaint();
    QCoreApplication::processEvents();
    std::printf("window opened and drawn      %8.1f ms   (target < 1000 ms)\n", ms(clock));

    // Scroll steps spread over the file, the last at its end: each reads the file from its
    // start up to the window.
    auto *scroll = window.findChild<QScrollBar *>(QStringLiteral("hsbGraph"));
    std::vector<double> steps;
    const int maximum = scroll->maximum();
    for (int i = 1; i <= 20; ++i) {
        // The product is formed in 64 bits because maximum * 20 can exceed an int. With a maximum
        // of 1000 the positions are 50, 100 and so on up to exactly 1000.
        const int position = int(qint64(maximum) * i / 20);
        clock.restart();
        // A scroll bar signals only a changed value, so with a maximum below 20 some steps repeat
        // a position and time little more than the repaint.
        scroll->setValue(position);
        window.repaint();
        steps.push_back(ms(clock));
    }
    // One arrow step at the end of the file.
    clock.restart();
    // The loop left the bar at maximum, so this moves it back by one.
    scroll->setValue(maximum - 1);
    window.repaint();
    steps.push_back(ms(clock));
    // Saved before the sort, which loses the order of the steps.
    const double last = steps.back();
    std::sort(steps.begin(), steps.end());
    // There are 21 samples, 20 from the loop and the arrow step, so index 10 is the true median.
    std::printf("scroll step redrawn          median %6.1f ms, worst %6.1f ms, at the end "
                "%6.1f ms   (target < 50 ms)\n",
        steps[steps.size() / 2], steps.back(), last);
    const long rssAfter = bench::residentKb();
    std::printf("resident memory              %8.1f MB with the window (%0.1f MB before it)   "
                "(target < 100 MB)\n",
        rssAfter / 1024.0, rssBefore / 1024.0);
    window.unload();
    return 0;
}

int benchExport(const QString &chart)
{
    // exportChart receives no path, so the chart's information is read first, and outside the
    // timed part.
    File_ReadChartInfo(chart);
    QElapsedTimer clock;
    clock.start();
    exportChart([] {});
    const double elapsed = ms(clock);
    const QString target = chart + QStringLiteral(".xlsx");
    std::printf("export of %s points         %8.0f ms   (target < 3000 ms), workbook %.1f MB\n",
        qPrintable(uChartInfo.strNumberOfPoints), elapsed, QFileInfo(target).size() / 1048576.0);
    // The temporary folder is new for each run, so a workbook found here was written by this
    // export; a missing one gives exit code 2.
    return QFileInfo::exists(target) ? 0 : 2;
}

} // namespace

int main(int argc, char **argv)
{
    // Declared first and so destroyed last: the folder is removed only after the application
    // object is gone.
    QTemporaryDir folder;
    // Comes before QApplication, whose constructor chooses the platform plugin; environment
    // changes made later would not affect that choice.
    bench::prepareWindowedBenchmark(folder);
    QApplication app(argc, argv);
    const YesBoxes boxes;
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("window");
    const bool window = mode == u"window";
    if (!window && mode != u"export") {
        std::fprintf(stderr, "usage: chart_view_bench window|export [points]\n");
        return 1;
    }
    const qint64 points = argc > 2 ? QByteArray(argv[2]).toLongLong() : window ? 1000000 : 100000;

    MyTarvenhold = foldersUnder(folder.filePath(QStringLiteral("base")));
    // Set after foldersUnder, whose result replaces the whole record.
    MyTarvenhold.strDrivers = QStringLiteral(SHIPPED_DRIVERS);
    const QString project = folder.filePath(QStringLiteral("Bench"));
    QDir().mkpath(project);
    MyProject.strName = QStringLiteral("Bench");
    MyProject.strFolder = project;
    MyConf = defaultConf();
    // These three follow defaultConf for the same reason: assigned earlier, they would be
    // overwritten.
    MyConf.strSound = QStringLiteral("No");
    MyConf.strShrinkEffect = QStringLiteral("No");
    MyConf.strSoundClosingWindow = QStringLiteral("No");
    SelectLanguage();
    tDrive &drive = guDrive[1];
    drive.strAddress = QStringLiteral("01");
    drive.strType = model::KVX09;
    drive.strFirmwareVersion = QStringLiteral("2.61");
    // Saved once the records above are complete, so the stored settings match those in memory.
    WinReg_SaveMyconf();
    WinReg_SaveMyProject();
    WinReg_SaveMyTarvenhold();

    const QString chart = project + QStringLiteral("/Bench.cht");
    QElapsedTimer clock;
    clock.start();
    if (!writeGeneratedChart(chart, points)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(chart));
        return 1;
    }
    std::printf("chart file of %lld points, %.1f MB, generated in %.0f ms\n", points,
        QFileInfo(chart).size() / 1048576.0, ms(clock));
    return window ? benchWindow(chart) : benchExport(chart);
}
