// The chart report, printed to a PDF file and read back: from the chart window left with
// Print, and the trigger rows of each trigger mode.
#include "charts/ChartReport.h"

#include "ChartsFixture.h"
#include "charts/ChartInfo.h"
#include "charts/ShowChart.h"
#include "charts/frmChart.h"
#include "common/DriveModels.h"
#include "drivecomm/ParameterTable.h"
#include "tests/support/PdfText.h"
#include "tests/support/TestFiles.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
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
