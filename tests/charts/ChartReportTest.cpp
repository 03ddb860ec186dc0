// The chart report, printed to a PDF file and read back: from the chart window left with
// Print, and the trigger rows of each trigger mode.
#include "charts/ChartReport.h"

#include "ChartsFixture.h"
#include "GeneratedChart.h"
#include "charts/ChartInfo.h"
#include "charts/ShowChart.h"
#include "charts/frmChart.h"
#include "common/DriveModels.h"
#include "drivecomm/ParameterTable.h"
#include "tests/support/PdfText.h"
#include "tests/support/TestFiles.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimer>

namespace {

// Every percentage the progress window painted, each once.
class PercentWatch : public QObject
{
public:
    PercentWatch() { qApp->installEventFilter(this); }
    ~PercentWatch() override { qApp->removeEventFilter(this); }
    QStringList shown;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->objectName() == u"frmLumeno") {
            watchedLabel = watched->findChild<QLabel *>(QStringLiteral("lblPercentage"));
        }
        // Compared as objects: the label may be half destroyed when an event reaches here.
        if (watchedLabel && watched == watchedLabel.data() && event->type() == QEvent::Paint) {
            const QString text = qobject_cast<QLabel *>(watched)->text();
            if (!text.isEmpty() && (shown.isEmpty() || shown.last() != text))
                shown << text;
        }
        return false;
    }

private:
    QPointer<QObject> watchedLabel;
};

// The first page of a PDF file as a picture of `dpi` dots an inch.
QImage renderedPage(const QString &pdf, int dpi)
{
    const QString stem = pdf + QStringLiteral(".page");
    QProcess::execute(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
            QStringLiteral("-singlefile"), pdf, stem});
    return QImage(stem + QStringLiteral(".png"));
}

// The pixel size of each picture a PDF file holds.
QList<QSize> pdfPictureSizes(const QString &pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    process.waitForFinished(60000);
    QList<QSize> sizes;
    // A heading of two lines; then page, number, type, width, height, ...
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n');
    for (const QString &line : lines.mid(2)) {
        const QStringList fields = line.simplified().split(u' ');
        if (fields.size() > 4)
            sizes << QSize(fields[3].toInt(), fields[4].toInt());
    }
    return sizes;
}

class ChartReport : public ChartsTest
{
protected:
    void SetUp() override
    {
        ChartsTest::SetUp();
        addDrive(1, model::KVX09, QStringLiteral("2.61"));
        pdf = base + QStringLiteral("/report.pdf");
        if (qEnvironmentVariableIsSet("CHART_REPORT_PDF"))
            pdf = qEnvironmentVariable("CHART_REPORT_PDF");
    }

    // The report's lines, blanks between words made one.
    QStringList lines() const
    {
        QStringList result;
        for (const QString &line : pdfText(pdf).split(u'\n'))
            result << line.simplified();
        return result;
    }

    QString pdf;
};

TEST_F(ChartReport, printsTheChartLeftWithPrintOnOnePage)
{
    const QString chart = project + "/TwoCurves.cht";
    writeTestFile(chart, readTestFile(CHARTS_TEST_DATA "/TwoCurves.cht"));
    PdfPrintTarget target(pdf);
    PercentWatch progress;
    QTimer::singleShot(0, [] {
        QWidget *window = QApplication::activeModalWidget();
        ASSERT_TRUE(window);
        window->findChild<QSpinBox *>("upd2")->setValue(3);
        window->findChild<QPushButton *>("cmdPrint")->click();
    });
    ShowChart(chart); // "Print ?" is answered Yes

    ASSERT_TRUE(boxes.texts().contains("Print ?")) << qPrintable(boxes.texts().join('|'));
    EXPECT_EQ(pdfPages(pdf), 1);
    EXPECT_EQ(pdfImages(pdf), 1); // the chart's picture
    const QStringList printed = lines();
    const tParameter &table = guParameter[1];
    const QStringList expected{"Chart File: " + chart, "Drive Address: 01",
        "Parameters:", "P004, " + table.strFunction[4] + ", Scale 1...32767=1",
        "P007, " + table.strFunction[7] + ", Scale 1...32767=3", "Grid = No", "Marker = No",
        "Line = Yes", "Chart Type = 2D Line", "Time among Points: 200ms", "Number of Points: 5",
        "Trigger Mode: Event", "Event: <PXXX> >= Content", "Parameter: P004", "Content: 100",
        "Start Date: 03/02/2026 Start Time: 10:00:00", "End Date: 03/02/2026 End Time: 10:00:02"};
    qsizetype at = 0;
    for (const QString &line : expected) {
        const qsizetype found = printed.indexOf(line, at);
        EXPECT_GE(found, at) << qPrintable(line) << "\nin\n" << qPrintable(printed.join('\n'));
        at = std::max(at, found);
    }
    // Two curves: no third line of a curve.
    EXPECT_EQ(printed.filter(QRegularExpression("Scale 1\\.\\.\\.32767=")).size(), 2);
    // The first step and the end are painted at once; the steps between when the window's
    // turn to be painted has come.
    ASSERT_FALSE(progress.shown.isEmpty());
    EXPECT_EQ(progress.shown.first(), "0 %");
    EXPECT_EQ(progress.shown.last(), "100 %");
    for (const QString &shown : progress.shown)
        EXPECT_TRUE(QStringList({"0 %", "33 %", "67 %", "100 %"}).contains(shown))
            << qPrintable(shown);
}

TEST_F(ChartReport, thePrintedChartShowsEveryPointNumberWhole)
{
    const QString chart = project + "/Long.cht";
    ASSERT_TRUE(writeGeneratedChart(chart, 100000));
    PdfPrintTarget target(pdf);
    QTimer::singleShot(0, [] {
        QWidget *window = QApplication::activeModalWidget();
        ASSERT_TRUE(window);
        window->findChild<QScrollBar *>("hsbGraph")->setValue(32742); // 99976 to 100000
        window->findChild<QPushButton *>("cmdPrint")->click();
    });
    // The picture printed is the chart's as it stood when it was copied for the report.
    QString fault = "not seen";
    QSize picture;
    boxes.onBox = [&](const platform::MessageBoxRequest &) {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *window = qobject_cast<frmChart *>(widget)) {
                fault = pointLabelFault(window->chart());
                picture = QGuiApplication::clipboard()->image().size();
            }
        }
    };
    ShowChart(chart);
    EXPECT_EQ(fault, "");
    EXPECT_EQ(pdfPictureSizes(pdf), QList<QSize>{picture});
}

TEST_F(ChartReport, triggerRowsFollowTheTriggerMode)
{
    struct Case
    {
        QString mode;
        QString event;
        QStringList rows; // the report's lines that begin with a trigger label
    };
    const Case cases[] = {
        {"Manual", "PXXX=Content", {"Trigger Mode: Manual"}},
        {"Event", "RUN", {"Trigger Mode: Event", "Event: Inverter is enabled (RUN)"}},
        {"Event", "PXXX<Content",
            {"Trigger Mode: Event", "Event: <PXXX> < Content", "Parameter: P012", "Content: -5"}},
        {"", "RUN", {}},
        {"event", "RUN", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.mode + " " + c.event).toStdString());
        uChartInfo = tChartInfo{};
        uChartInfo.strTriggerMode = c.mode;
        uChartInfo.strEvent = c.event;
        uChartInfo.strPXXX = "012";
        uChartInfo.strContent = "-5";
        {
            PdfPrintTarget target(pdf);
            PrintChart(QImage(), ChartReportContent{});
        }
        const QStringList rows
            = lines().filter(QRegularExpression("^(Trigger Mode|Event|Parameter|Content):"));
        EXPECT_EQ(rows, c.rows);
    }
}

TEST_F(ChartReport, thePictureKeepsAsFarFromTheRightEdgeAsTheTextFromTheLeft)
{
    constexpr int kDpi = 50;
    constexpr double kCmPerDot = 2.54 / kDpi;
    struct Case
    {
        const char *what;
        double widthCm; // at the picture's own size
        double heightCm;
    };
    const Case cases[] = {
        {"a narrow picture at its own size", 8, 5},
        {"one a little wider than the room", 16, 6},
        {"a wide one", 30, 12},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        constexpr int kDotsPerMetre = 3780; // 96 dots an inch
        QImage picture(int(c.widthCm / 100 * kDotsPerMetre), int(c.heightCm / 100 * kDotsPerMetre),
            QImage::Format_RGB32);
        picture.fill(Qt::red);
        picture.setDotsPerMeterX(kDotsPerMetre);
        picture.setDotsPerMeterY(kDotsPerMetre);
        {
            PdfPrintTarget target(pdf);
            PrintChart(picture, ChartReportContent{});
        }
        const QImage page = renderedPage(pdf, kDpi);
        ASSERT_FALSE(page.isNull());
        QRect red;
        for (int y = 0; y < page.height(); ++y) {
            for (int x = 0; x < page.width(); ++x) {
                const QColor dot = page.pixelColor(x, y);
                if (dot.red() > 200 && dot.green() < 60 && dot.blue() < 60)
                    red |= QRect(x, y, 1, 1);
            }
        }
        ASSERT_FALSE(red.isEmpty());
        // Centimetres from the paper's edges (the printer's own margin included).
        const double left = red.left() * kCmPerDot;
        const double right = (page.width() - red.right() - 1) * kCmPerDot;
        EXPECT_GE(left, 2.5 - kCmPerDot);
        EXPECT_GE(right, left - kCmPerDot) << "as far from the right edge as from the left";
        const double room = page.width() * kCmPerDot - 2 * left;
        EXPECT_NEAR(red.width() * kCmPerDot, std::min(c.widthCm, room), 2 * kCmPerDot);
        EXPECT_NEAR(double(red.height()) / red.width(), c.heightCm / c.widthCm, 0.02)
            << "its proportions kept";
    }
}

// Without a printer the report goes to a PDF file in the project whose name the program
// chooses: a link at that name is passed over, never written through.
TEST_F(ChartReport, withoutAPrinterALinkAtPrintoutPdfIsPassedOver)
{
    expectPrintoutPassesOverALinkAtItsName(
        project, [] { PrintChart(QImage(), ChartReportContent{}); });
    EXPECT_TRUE(boxes.texts().isEmpty()) << qPrintable(boxes.texts().join(u'|'));
}

TEST_F(ChartReport, aPrinterThatFailsSaysThePrintoutIsIncomplete)
{
    const QString target = base + "/no such folder/report.pdf";
    PdfPrintTarget failing(target);
    PrintChart(QImage(), ChartReportContent{});
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_EQ(boxes.texts()[0],
        "The printout is incomplete: the printer reported an error. Printer: " + target);
}

} // namespace
