// The chart export from the chart window, read back from the workbook: its layout, the
// sheet break, the questions and what a refused or failed export leaves.
#include "charts/ChartExport.h"

#include "ChartsFixture.h"
#include "GeneratedChart.h"
#include "charts/ChartInfo.h"
#include "charts/ShowChart.h"
#include "common/DriveModels.h"
#include "platform/Spreadsheet.h"
#include "tests/support/TestFiles.h"
#include "tests/support/XlsxReader.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

namespace {

// Each test writes a chart file, runs the export and reads the saved workbook back. Most go
// through exportFromWindow, which drives the real window and records the message boxes in boxes;
// the sheet break test calls fillChartWorkbook directly instead. The row numbers rest on one
// layout: 21 rows of information and headings come first, so point n of the first sheet stands in
// row 21 + n.
class ChartExport : public ChartsTest
{
protected:
    void SetUp() override
    {
        ChartsTest::SetUp();
        // The chart files name drive address 01, and the window refuses a file whose address has
        // no drive, so this must be set up before the window opens.
        addDrive(1, model::KVX09, QStringLiteral("2.61"));
        chart = project + "/Export.cht";
        // The export appends to the whole chart name, so Export.cht becomes Export.cht.xlsx.
        target = chart + ".xlsx";
    }

    // Opens the chart window on the chart file and presses Export; `before` runs first.
    void exportFromWindow(std::function<void(QWidget *)> before = {})
    {
        // ShowChart blocks in the window's own event loop, so the user's part has to be queued
        // before the call; it runs once that loop turns. `before` is copied into the lambda.
        QTimer::singleShot(0, [before] {
            QWidget *window = QApplication::activeModalWidget();
            ASSERT_TRUE(window);
            if (before)
                before(window);
            // The click returns only after the export has ended, its questions included, so the
            // check that follows sees the outcome.
            window->findChild<QPushButton *>("cmdExport")->click();
            // A refused export leaves the window up.
            if (QApplication::activeModalWidget() == window)
                window->close();
        });
        ShowChart(chart);
    }

    // The tests compare the whole list of box texts, so the CR LF and the wording must match the
    // program's exactly.
    static QString confirmation()
    {
        return "Do you really want to export the points to the spreadsheet?\r\n"
               "This operation may take several minutes...";
    }

    QString chart;
    QString target;
};

// Point n of the generated file holds n and 1000000 + n in its first two fields and leaves the
// other two empty, which gives the values expected in the last row.
TEST_F(ChartExport, pointsFollowTheInformationBlockOnTheFirstSheet)
{
    ASSERT_TRUE(writeGeneratedChart(chart, 100));
    QByteArray text = readTestFile(chart);
    // A point line with a decimal comma and one with text where a number belongs.
    text.replace("#10:00:00#1#1000001###", "#10:00:00#1,5#x1###");
    writeTestFile(chart, text);
    exportFromWindow();

    // No answer is queued here, so the confirmation gets the fixture's default, which lets the
    // export go on.
    EXPECT_EQ(boxes.texts(), (QStringList{confirmation(), "File was saved as: " + target}));
    const QList<XlsxSheet> sheets = readWorkbook(target);
    ASSERT_EQ(sheets.size(), 1);
    const XlsxSheet &sheet = sheets[0];
    EXPECT_EQ(sheet.name, "Chart1");
    const std::pair<const char *, const char *> block[] = {{"A1", "[INFO]"},
        {"A2", "Drive Address"}, {"B2", "01"}, {"A3", "Number of Parameters"}, {"B3", "02"},
        {"B4", "004"}, {"A10", "Number of Points"}, {"B10", "100"}, {"A11", "Trigger Mode"},
        {"B11", "Manual"}, {"A18", "End Time"}, {"B18", "10:05:00"}, {"A20", "[TIME/CONTENT]"},
        {"A21", "Time"}, {"B21", "PXXX1.Content"}, {"E21", "PXXX4.Content"}};
    for (const auto &[cell, value] : block)
        EXPECT_EQ(sheet.text(cell), value) << cell;
    // One empty row parts the information block from the data section.
    EXPECT_TRUE(sheet.text("A19").isEmpty());
    EXPECT_EQ(sheet.text("A22"), "10:00:00");
    // The comma is taken as the decimal sign and the cell is stored as a number, so it reads back
    // as 1.5 and not as the text "1,5".
    EXPECT_TRUE(sheet.cells.value("B22").isNumber);
    EXPECT_DOUBLE_EQ(sheet.text("B22").toDouble(), 1.5);
    // Text that is no number is kept as a text cell, neither dropped nor turned into 0.
    EXPECT_FALSE(sheet.cells.value("C22").isNumber);
    EXPECT_EQ(sheet.text("C22"), "x1");
    EXPECT_FALSE(sheet.cells.contains("D22")); // an empty field is no cell
    EXPECT_DOUBLE_EQ(sheet.text("B121").toDouble(), 100);
    EXPECT_DOUBLE_EQ(sheet.text("C121").toDouble(), 1000100);
    // 21 rows before the points and 100 points.
    EXPECT_EQ(sheet.lastRow, 121);
}

// The limit counts sheet rows, not points: 65534 - 21 leaves room for 65513 points on the first
// sheet.
TEST_F(ChartExport, aSheetTakesRowsUpTo65534ThenTheNextSheetBegins)
{
    struct Case
    {
        qint64 points;
        int secondSheetRows; // rows of "Chart2"; 0: the sheet is there but empty
    };
    // With 65513 points the first sheet is exactly full, and the second already exists though
    // nothing follows. Point 65514 then lands in B1, because the headings are not repeated there.
    for (const Case &c : {Case{65513, 0}, Case{65514, 1}}) {
        SCOPED_TRACE(c.points);
        ASSERT_TRUE(writeGeneratedChart(chart, c.points, 1));
        platform::Spreadsheet workbook;
        qint64 calls = 0;
        // The callback gets the running number of points written, 1, 2, 3 and so on, and its true
        // lets the filling go on.
        const ChartWorkbookFill fill = fillChartWorkbook(workbook, chart, [&](qint64 written) {
            EXPECT_EQ(written, ++calls);
            return true;
        });
        EXPECT_EQ(fill.points, c.points);
        // The second case saves over the workbook of the first.
        ASSERT_TRUE(workbook.saveAs(target)) << qPrintable(workbook.errorString());
        const QList<XlsxSheet> sheets = readWorkbook(target);
        ASSERT_EQ(sheets.size(), 2);
        EXPECT_EQ(sheets[0].lastRow, 65534);
        EXPECT_DOUBLE_EQ(sheets[0].text("B65534").toDouble(), 65513);
        EXPECT_EQ(sheets[1].name, "Chart2");
        EXPECT_EQ(sheets[1].lastRow, c.secondSheetRows);
        if (c.secondSheetRows == 1) {
            EXPECT_DOUBLE_EQ(sheets[1].text("B1").toDouble(), 65514);
        }
    }
}

// Two separate questions guard the old file: whether to overwrite it, then whether to export at
// all. Only a No to the first leaves it untouched.
TEST_F(ChartExport, anExistingWorkbookIsReplacedOnlyWhenTheUserAgreesTwice)
{
    ASSERT_TRUE(writeGeneratedChart(chart, 30));
    const QByteArray earlier = "an earlier workbook";
    const QString overwrite = "File " + target + " already exists! Overwrite?";
    struct Case
    {
        std::vector<int> answers;
        QStringList asked;
        bool kept; // the earlier file, byte for byte
        bool exists;
    };
    using platform::MessageAnswer::No;
    using platform::MessageAnswer::Yes;
    const Case cases[] = {
        {{No}, {overwrite}, true, true},
        // Replacing agreed, export refused: the old workbook is gone.
        {{Yes, No}, {overwrite, confirmation()}, false, false},
        {{Yes, Yes}, {overwrite, confirmation(), "File was saved as: " + target}, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.asked.size());
        // Put back for each case, since the case before may have removed or replaced it.
        writeTestFile(target, earlier);
        boxes.clear();
        // Answers are used up in the order the questions appear. The closing "File was saved as"
        // box has none queued.
        for (int answer : c.answers)
            boxes.answerNext(answer);
        exportFromWindow();
        EXPECT_EQ(boxes.texts(), c.asked);
        EXPECT_EQ(QFile::exists(target), c.exists);
        EXPECT_EQ(readTestFile(target) == earlier, c.kept);
    }
    // The last case agreed to both, so this is the new workbook: 21 + 30 rows. value(0) yields a
    // default sheet if the file could not be read, so the check fails instead of crashing.
    EXPECT_EQ(readWorkbook(target).value(0).lastRow, 51);
}

TEST_F(ChartExport, aWorkbookThatCannotBeWrittenIsToldAndNotReportedSaved)
{
    // The chart's name leaves no room for ".xlsx" in the file system's name limit.
    chart = project + u'/' + QString(250, u'c') + ".cht";
    // SetUp derived the target from the old chart name, so it must be built again. The chart's
    // name has 254 characters and still fits the usual limit of 255; with ".xlsx" it has 259.
    target = chart + ".xlsx";
    ASSERT_TRUE(writeGeneratedChart(chart, 30));
    exportFromWindow();
    // An assertion, because the next check indexes the second text. The first is the confirmation.
    ASSERT_EQ(boxes.texts().size(), 2) << qPrintable(boxes.texts().join('|'));
    // Only the beginning is compared, as further text may follow the path.
    EXPECT_TRUE(boxes.texts()[1].startsWith("The workbook could not be written: " + target))
        << qPrintable(boxes.texts()[1]);
    EXPECT_FALSE(boxes.texts().join('|').contains("File was saved as"));
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(ChartExport, escStopsTheReadingAndThePointsSoFarAreSaved)
{
    ASSERT_TRUE(writeGeneratedChart(chart, 100));
    exportFromWindow([](QWidget *window) {
        // Waits in the queue until the progress window lets events run.
        QCoreApplication::postEvent(
            window, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    });
    // The second box, after the confirmation: a stopped export is reported as saved like a full
    // one.
    EXPECT_EQ(boxes.texts().value(1), "File was saved as: " + target);
    const QList<XlsxSheet> sheets = readWorkbook(target);
    ASSERT_EQ(sheets.size(), 1);
    // When the key is handled depends on timing, so only the bounds are fixed: at least the first
    // point, in row 22, and fewer than all 100, which would end in row 121.
    EXPECT_GE(sheets[0].lastRow, 22);
    EXPECT_LT(sheets[0].lastRow, 121);
}

} // namespace
