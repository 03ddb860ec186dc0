/*
 * Prints the chart report on one sheet: header, information block, picture. PrintChart owns the
 * sequence, with the progress window and the print job living in nested scopes so that both are
 * gone before a failure is reported. The text parts work down the page through the printer's
 * current Y position: pieces printed with PrintLineXY share a line, and the CRLF variants end it.
 * Settings come from uChartInfo, while descriptions, scales and options come from the content
 * handed in.
 */
#include "ChartReport.h"

#include "ChartInfo.h"
#include "ChartLogging.h"
#include "ChartPlot.h"
#include "auxwindows/lumeno/LumenoClass.h"
#include "charts/TextIds.h"
#include "common/Messages.h"
#include "common/MousePointer.h"
#include "common/Printing.h"
#include "common/Settings.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"
#include "platform/MessageBox.h"
#include "platform/PrintJob.h"

namespace {

const QString kFont = QStringLiteral("Times New Roman");
constexpr double kSize = 12;
// Horizontal positions in centimetres; they hold only because PrintChart sets the printer to that
// scale before anything is printed.
constexpr double kLabelX = 2.5;
constexpr double kDateX = 5.5;
constexpr double kValueX = 7.0;
constexpr double kTimeLabelX = 10.0;
constexpr double kTimeX = 13.0;
constexpr qint32 kBlack = 0;
constexpr double kScreenDpi = 96.0;
constexpr double kCmPerInch = 2.54;

// Keeps the font, size and left edge the same for all lines of the block. It holds the printer by
// reference and must not outlive it.
class InfoBlock
{
public:
    explicit InfoBlock(platform::Printer &printer)
        : p(printer)
    { }

    // A bold label with ": " at 2.5 and its value at `valueX`, ending the line.
    void row(int labelId, const QString &value, double valueX = kValueX)
    {
        label(labelId, kLabelX);
        PrintLineXYCRLF(p, value, valueX, p.currentY(), kBlack, kFont, kSize, false, false);
    }
    // Leaves the line open so that the value can follow at the same height; the caller has to end
    // it.
    void label(int labelId, double x)
    {
        PrintLineXY(p, languageText(labelId) + QStringLiteral(": "), x, p.currentY(), kBlack, kFont,
            kSize, true, false);
    }
    void plain(const QString &text, qint32 color = kBlack)
    {
        PrintLineXYCRLF(p, text, kLabelX, p.currentY(), color, kFont, kSize, false, false);
    }
    void empty() { PrintOnlyCRLF(p, 1); }

    platform::Printer &p;
};

QString answer(bool ticked)
{
    return languageText(ticked ? texts::Yes : texts::No);
}

void PrintChartInfo(platform::Printer &printer, const ChartReportContent &content)
{
    const tChartInfo &info = uChartInfo;
    InfoBlock b(printer);
    b.empty();
    b.row(texts::ChartFile, info.strFileName);
    b.row(texts::DriveAddress, info.strDriveAddress);
    b.empty();
    PrintLineXYCRLF(printer, languageText(texts::Parameters) + QStringLiteral(": "), kLabelX,
        printer.currentY(), kBlack, kFont, kSize, true, false);
    // Same order as content.curves and kCurveColors, so index k means the same curve in all three.
    const std::array<const QString *, 4> numbers{
        &info.strPXXX1, &info.strPXXX2, &info.strPXXX3, &info.strPXXX4};
    for (std::size_t k = 0; k < 4; ++k) {
        const ChartReportContent::Curve &curve = content.curves[k];
        // An empty label marks a curve that is not drawn, and its line is left out without a gap.
        if (curve.label.isEmpty())
            continue;
        // The number comes from uChartInfo, not from the label: "004" prints as "P004,
        // description, ...=scale", in the colour the curve has on the chart.
        b.plain(QStringLiteral("P") + *numbers[k] + QStringLiteral(", ") + curve.description
                + QStringLiteral(", ") + languageText(texts::ScaleRange) + QStringLiteral("=")
                + curve.scale,
            bgrFromColor(kCurveColors[k]));
    }
    b.empty();
    const QString is = QStringLiteral(" = ");
    b.plain(languageText(texts::Grid) + is + answer(content.grid));
    b.plain(languageText(texts::Marker) + is + answer(content.marker));
    b.plain(languageText(texts::Line) + is + answer(content.line));
    b.plain(languageText(texts::ChartType) + is + content.chartType);
    b.empty();
    b.row(texts::TimeAmongPoints, info.strScanTime + info.strUnit);
    b.row(texts::NumberOfPoints, info.strNumberOfPoints);
    // The record holds the English codes whatever the display language, so they are compared as
    // such and translated only for printing. Any other mode prints no trigger line at all.
    if (info.strTriggerMode == u"Event") {
        b.row(texts::TriggerMode, languageText(texts::Event));
        b.row(texts::Event, Convert_EventToText(info.strEvent));
        // Only event codes beginning with "PXX" compare a parameter with a value, so only they
        // have these two lines.
        if (info.strEvent.left(3) == u"PXX") {
            b.row(texts::Parameter, QStringLiteral("P") + info.strPXXX);
            b.row(texts::Content, info.strContent);
        }
    } else if (info.strTriggerMode == u"Manual") {
        b.row(texts::TriggerMode, languageText(texts::Manual));
    }
    b.empty();
    // Each pass prints one line of four columns: date label at 2.5, date at 5.5, time label at 10
    // and time at 13. Only the time ends the line.
    for (const auto &[dateId, date, timeId, time] :
        {std::tuple{texts::StartDate, info.strStartDate, texts::StartTime, info.strStartTime},
            std::tuple{texts::EndDate, info.strEndDate, texts::EndTime, info.strEndTime}}) {
        b.label(dateId, kLabelX);
        PrintLineXY(printer, date, kDateX, printer.currentY(), kBlack, kFont, kSize, false, false);
        b.label(timeId, kTimeLabelX);
        PrintLineXYCRLF(
            printer, time, kTimeX, printer.currentY(), kBlack, kFont, kSize, false, false);
    }
    b.empty();
}

// The picture at its own size below the information block; one wider than the room
// between its left edge and as far from the sheet's right edge is narrowed to fit, keeping
// its proportions, rather than cut off or run to the edge of the paper.
void PrintChartPicture(platform::Printer &printer, const QImage &picChart)
{
    if (picChart.isNull())
        return;
    // The image stores dots per metre; 0.0254 metres per inch turns 3780 into about 96 dpi. An
    // image without a figure is taken as 96 dpi.
    const double dpi
        = picChart.dotsPerMeterX() > 0 ? picChart.dotsPerMeterX() * 0.0254 : kScreenDpi;
    const double width = picChart.width() / dpi * kCmPerInch;
    const double room = printer.scaleWidth() - 2 * kLabelX;
    // 1000 pixels at 96 dpi are 26.5 cm wide. On a scale width of 21 the room is 21 - 5 = 16, so
    // the picture is narrowed. Without positive room there is nothing to fit to, and it keeps its
    // own size.
    if (width <= room || room <= 0) {
        printer.paintPicture(picChart, kLabelX, printer.currentY());
        return;
    }
    // Height follows the pixel proportions: 1000 by 600 pixels in a room of 16 becomes 16 by 9.6.
    const double height = room * picChart.height() / picChart.width();
    printer.paintPicture(picChart, kLabelX, printer.currentY(), room, height);
}

} // namespace

// Returns nothing; a failed printout is logged and shown to the user here. A null picture still
// prints the header and the settings.
void PrintChart(const QImage &picChart, const ChartReportContent &content)
{
    showHourglass();
    bool complete = true;
    QString target;
    {
        LumenoClass progress;
        progress.ShowLumenoWindow();
        progress.InitLumeno(0, 3, languageText(texts::Printing));
        progress.ShowCurrentPosition(0);
        {
            platform::PrintJob job(MyProject.strFolder);
            // Copied now because the message needs the name after the job has been destroyed.
            target = job.targetName();
            platform::Printer &printer = job.printer();
            printer.setScale(platform::Printer::Scale::Centimetres);
            // One page: a picture taller than the room left is not moved to a new sheet.
            printer.setPageContinuation(false);
            PrintHeader(printer);
            progress.ShowCurrentPosition(1);
            PrintChartInfo(printer, content);
            progress.ShowCurrentPosition(2);
            PrintChartPicture(printer, picChart);
            progress.ShowCurrentPosition(3);
            // The result of end() is kept for after the scope, so the message box does not open
            // while the progress window and hourglass are still showing.
            complete = job.end();
        }
        progress.UnloadLumeno();
    }
    showDefaultPointer();
    if (!complete) {
        qCWarning(lcChart) << "the chart printout is incomplete on" << target;
        using namespace platform::MessageStyle;
        QDMsg(languageText(texts::ChartPrintoutIncomplete) + target, Ok | Exclamation,
            currentHelpFile());
    }
}
