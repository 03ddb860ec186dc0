/*
 * Copies a chart file and its stored information into a spreadsheet workbook, with the questions,
 * progress display and messages around it. exportChart asks, hides the window and gives
 * fillChartWorkbook a callback that moves the progress bar and says whether to go on.
 * fillChartWorkbook writes the information block, then streams the points line by line into one
 * sheet after another. The shared uChartInfo supplies the block, the file name and the expected
 * number of points, so it must describe the chart file before the export starts.
 */
#include "ChartExport.h"

#include "ChartInfo.h"
#include "ChartLines.h"
#include "ChartLogging.h"
#include "auxwindows/lumeno/LumenoClass.h"
#include "charts/TextIds.h"
#include "common/Messages.h"
#include "common/MousePointer.h"
#include "common/TextFile.h"
#include "common/Texts.h"
#include "platform/EscapeKey.h"
#include "platform/MessageBox.h"
#include "platform/Spreadsheet.h"

#include <QElapsedTimer>
#include <QFile>
#include <cmath>

namespace {

constexpr int kProgressLimit = 32767; // the progress window's range, as 16-bit bounds
constexpr qint64 kProgressIntervalMs = 25;

QString sheetName(int number)
{
    return QStringLiteral("Chart") + QString::number(number);
}

void writeInformation(platform::Spreadsheet &workbook)
{
    const tChartInfo &info = uChartInfo;
    // The order here fixes the rows: 17 pairs fill rows 2 to 18. Two more pairs would run into the
    // fixed row 20 below, so the list, the fixed rows and kExportFirstDataRow must be changed
    // together.
    const std::pair<const char *, const QString *> rows[] = {
        {"Drive Address", &info.strDriveAddress},
        {"Number of Parameters", &info.strNumberOfParameters},
        {"PXXX1", &info.strPXXX1},
        {"PXXX2", &info.strPXXX2},
        {"PXXX3", &info.strPXXX3},
        {"PXXX4", &info.strPXXX4},
        {"Scan Time", &info.strScanTime},
        {"Unit", &info.strUnit},
        {"Number of Points", &info.strNumberOfPoints},
        {"Trigger Mode", &info.strTriggerMode},
        {"Event", &info.strEvent},
        {"PXXX", &info.strPXXX},
        {"Content", &info.strContent},
        {"Start Date", &info.strStartDate},
        {"Start Time", &info.strStartTime},
        {"End Date", &info.strEndDate},
        {"End Time", &info.strEndTime},
    };
    workbook.setText(1, 1, QStringLiteral("[INFO]"));
    int row = 2;
    for (const auto &[key, value] : rows) {
        workbook.setText(row, 1, QLatin1String(key));
        // The row number advances even for an empty text, so each key keeps its row whatever is
        // filled in.
        if (!value->isEmpty())
            workbook.setText(row, 2, *value);
        ++row;
    }
    workbook.setText(20, 1, QStringLiteral("[TIME/CONTENT]"));
    const char *heads[]
        = {"Time", "PXXX1.Content", "PXXX2.Content", "PXXX3.Content", "PXXX4.Content"};
    for (int column = 1; column <= 5; ++column)
        workbook.setText(21, column, QLatin1String(heads[column - 1]));
}

void setValue(platform::Spreadsheet &workbook, int row, int column, const QString &text)
{
    if (text.isEmpty())
        return;
    // A text that does not read as a number is kept as it is, so nothing from the file is dropped.
    if (const std::optional<double> number = chartNumber(text))
        workbook.setNumber(row, column, *number);
    else
        workbook.setText(row, column, text);
}

int answer(const QString &text, int style)
{
    return QDMsg(text, style, currentHelpFile());
}

} // namespace

ChartWorkbookFill fillChartWorkbook(platform::Spreadsheet &workbook, const QString &chartFile,
    const std::function<bool(qint64)> &afterPoint)
{
    ChartWorkbookFill fill;
    int sheet = 1;
    workbook.addSheet(sheetName(sheet));
    // Comes before the chart file is opened, so a file that cannot be read still leaves a workbook
    // with the information block.
    writeInformation(workbook);
    ChartLineReader reader(chartFile);
    if (!reader.open()) {
        qCWarning(lcChart) << "cannot read the chart file" << chartFile << reader.errorString();
        fill.readable = false;
        return fill;
    }
    int row = kExportFirstDataRow;
    QByteArray line;
    while (reader.next(line)) {
        line = line.trimmed();
        if (!isDataLine(line))
            continue;
        // A data line with too few "#" gives what its fields hold, as far as they go.
        const QString text = fromCp1252(line);
        const QStringList parts = text.split(u'#');
        // A field counts only when a "#" closes it, hence k + 1. "#10:15:30#1#2" splits into an
        // empty part, the time, "1" and "2"; the unclosed "2" at index 3 is left out, and higher
        // indexes give an empty text instead of reading past the list.
        const auto field
            = [&parts](int k) { return k + 1 < parts.size() ? parts[k].trimmed() : QString(); };
        if (const QString time = field(1); !time.isEmpty())
            workbook.setText(row, 1, time);
        for (int k = 1; k <= 4; ++k)
            setValue(workbook, row, k + 1, field(k + 1));
        ++fill.points;
        // Row 65534 is still filled. The first sheet thus takes 65513 points from row 22 on, and
        // later sheets, which have no heads, take 65534 from row 1.
        if (++row > kExportRowLimit) {
            row = 1;
            workbook.addSheet(sheetName(++sheet));
        }
        // Asked after the point is written and counted, so a stop leaves whole rows and a count
        // that includes the last one.
        if (!afterPoint(fill.points))
            break;
    }
    return fill;
}

QString workbookFileName(const QString &chartFile)
{
    return chartFile + QStringLiteral(".xlsx");
}

void exportChart(const std::function<void()> &hideWindow)
{
    using namespace platform::MessageStyle;
    const QString chartFile = uChartInfo.strFileName;
    const QString target = workbookFileName(chartFile);
    bool replacing = false;
    if (QFile::exists(target)) {
        if (answer(languageText(texts::FileWord) + target
                    + languageText(texts::AlreadyExistsOverwrite),
                YesNo | Question)
            != platform::MessageAnswer::Yes)
            return;
        // Only remembered here: the old workbook stays untouched until the second question is
        // answered.
        replacing = true;
    }
    if (answer(languageText(texts::ExportQuestion) + QStringLiteral("\r\n")
                + languageText(texts::MayTakeMinutes),
            YesNo | Question)
        != platform::MessageAnswer::Yes) {
        // Replacing was agreed to, the export was not: the old workbook goes all the same.
        if (replacing && !QFile::remove(target))
            qCWarning(lcChart) << "cannot remove the old workbook" << target;
        return;
    }
    showHourglass();
    hideWindow();

    // These results stand outside the block because the workbook, and with it its error text, ends
    // at the closing brace, while the messages come after it.
    bool ok = true;
    ChartWorkbookFill fill;
    QString error;
    {
        // Esc counts from the moment the export is confirmed.
        platform::EscapeKey::install();
        platform::EscapeKey::clear();
        LumenoClass progress;
        progress.ShowLumenoWindow();
        // An empty or unreadable number becomes 0 and is raised to 1, which keeps the progress
        // range from being empty.
        const qint64 points = qMax<qint64>(1, uChartInfo.strNumberOfPoints.trimmed().toLongLong());
        const int range = points > kProgressLimit ? kProgressLimit : int(points);
        // Scales long files to the bar's range: for 100000 points the step is 0.32767, so 20000
        // written points stand at position 6553. Shorter files move one position per point.
        const double step = points > kProgressLimit ? double(kProgressLimit) / double(points) : 1.0;
        progress.InitLumeno(0, range, QString());
        progress.ShowCurrentPosition(0);
        int shown = 0;
        QElapsedTimer sinceShown;
        sinceShown.start();
        platform::Spreadsheet workbook;
        QElapsedTimer clock;
        clock.start();
        fill = fillChartWorkbook(workbook, chartFile, [&](qint64 written) {
            // A repaint per point would cost far more than the point: the bar moves at
            // most every few milliseconds, and always to its end.
            const int position = int(std::lround(double(written) * step));
            // The end position is exempt from the interval, otherwise a last point written within
            // 25 ms of the previous repaint would leave the bar short of its end.
            if (position != shown
                && (position >= range || sinceShown.elapsed() >= kProgressIntervalMs)) {
                shown = position;
                progress.ShowCurrentPosition(position);
                sinceShown.restart();
            }
            return !platform::EscapeKey::wasPressed();
        });
        progress.UnloadLumeno();
        const qint64 filled = clock.elapsed();
        // Runs after a stop by Esc as well, so the points read up to then are saved. The filling
        // time is taken just before, which keeps the two logged durations apart.
        ok = workbook.saveAs(target);
        qCInfo(lcChart) << "workbook filled in" << filled << "ms, saved in"
                        << clock.elapsed() - filled << "ms";
        error = workbook.errorString();
    }
    showDefaultPointer();
    // No return here: the workbook with the information block has been saved all the same, and its
    // outcome is told next.
    if (!fill.readable)
        answer(languageText(texts::FileNotRead) + chartFile, Ok | Exclamation);
    if (!ok) {
        qCWarning(lcChart) << "cannot write the workbook" << target << error;
        answer(languageText(texts::WorkbookNotWritten) + target + QStringLiteral("\r\n") + error,
            Ok | Exclamation);
        return;
    }
    qCInfo(lcChart) << "exported" << fill.points << "points to" << target;
    answer(languageText(texts::FileSavedAs) + target, Ok | Information);
}
