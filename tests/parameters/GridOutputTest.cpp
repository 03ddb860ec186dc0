// The offline grid as a workbook beside the parameter file and as a printed table.
#include "GridFixture.h"
#include "drivecomm/ParameterFile.h"
#include "platform/PrintJob.h"
#include "tests/support/PdfText.h"
#include "tests/support/XlsxReader.h"

#include <QDir>
#include <QPushButton>

namespace {

const QColor kYellow(255, 255, 0);

// Each test here sets up a description and a parameter file, queues the answers to the message
// boxes, clicks a button inside offline() and then reads back what landed on disk. The answers
// have to be queued before offline() runs, in the order the boxes appear, because the click
// happens inside it.
class GridOutput : public GridTest
{
protected:
    // The small KVX-09 set in vector control: P136 and P169 and their secondary rows hidden.
    void openSmallVector()
    {
        useDescription("KVX-09", "kvx09-small.wcd");
        useParameterFile("kvx09-small.par");
    }
    // The extension is appended to the parameter file's name, not swapped for the one it has, so
    // the workbook sits right beside its parameter file.
    QString workbook() const { return parameterFile() + ".xlsx"; }

    // The description of a KVX-07 with `count` parameters, each with a secondary row.
    void useLongDescription(int count, const QString &longFunction = {})
    {
        // Only P100 takes longFunction; the other parameters keep their short "Function n" text.
        QStringList lines{"[DRIVER]", "Type=KVX-07", "[PARAMETERS]", "##GROUP ONE############"};
        // Numbers run from P100 upwards: a count of 150 gives P100 to P249, the span the long
        // printout test walks through.
        for (int n = 100; n < 100 + count; ++n) {
            const QString function = n == 100 && !longFunction.isEmpty()
                ? longFunction
                : QString("Function %1").arg(n);
            // The arg() calls are chained, so each one scans the text inserted before it. A
            // longFunction containing a marker such as %3 would be altered by the next call. For n
            // = 103 the line starts "#P103#Function 103#0 ... 999#5#", as 103 % 7 is 5.
            lines << QString("#P%1#%2#0 ... 999#%3##DirectF0#Yes##1#0#999###")
                         .arg(n)
                         .arg(function)
                         .arg(n % 7);
            // The fields for name and function stay empty, which puts the note in the same field
            // as the parameter's range.
            lines << QString("###range note %1###########").arg(n);
        }
        useDescriptionText("KVX-07", lines);
        // No values are stored; the tests that use this description look at rows and texts from
        // the description only.
        useParameterLines({"[PARAMETERS]"});
    }
};

TEST_F(GridOutput, theExport_writesTheShownRowsOntoSheetParameters_withYellowHeadingAndGroups)
{
    openSmallVector();
    boxes.answerNext(platform::MessageAnswer::Yes); // export?
    ASSERT_TRUE(offline([&](frmParameters &window) {
        // A failing ASSERT in here leaves the lambda only, not the test, so its use is to skip the
        // click when the button is disabled.
        ASSERT_TRUE(window.cmdExport()->isEnabled());
        clickButton(&window, "cmdExport");
    }));
    ASSERT_EQ(boxes.texts(),
        QStringList({"Do you really want to export the parameters to the spreadsheet?\r\nThis "
                     "operation may take several minutes...",
            "File was saved as: " + workbook()}));
    const QList<XlsxSheet> sheets = readWorkbook(workbook());
    // Must stop the test on failure, since sheets[0] below needs an entry.
    ASSERT_EQ(sheets.size(), 1);
    const XlsxSheet &sheet = sheets[0];
    // This comes to 14. The 18 includes the heading, which takes sheet row 1.
    EXPECT_EQ(sheet.name, "Parameters");
    // 18 grid rows less P136, P169 and the secondary row of P136; the trailing empty row
    // holds nothing a workbook keeps.
    EXPECT_EQ(sheet.lastRow, 18 - 3 - 1);
    EXPECT_EQ(sheet.text("A1"), "PXXX");
    EXPECT_EQ(sheet.text("G1"), "COMPARISON");
    EXPECT_EQ(sheet.text("B2"), "READ-ONLY PARAMETERS");
    // First, middle and last column stand for the whole width. Row 1 is the heading, row 2 a
    // group, and row 3 the first parameter, whose fill stays an invalid QColor because none was
    // set.
    for (const QString column : {"A", "D", "G"}) {
        EXPECT_EQ(sheet.cells.value(column + "1").fill, kYellow) << qPrintable(column);
        EXPECT_EQ(sheet.cells.value(column + "2").fill, kYellow) << qPrintable(column);
        EXPECT_FALSE(sheet.cells.value(column + "3").fill.isValid()) << qPrintable(column);
    }
    EXPECT_EQ(sheet.text("A3"), "P000");
    EXPECT_EQ(sheet.text("A4"), "P006");
    EXPECT_EQ(sheet.text("C4"), "0 ... 3");
    EXPECT_EQ(sheet.text("D4"), "-");
    EXPECT_EQ(sheet.text("E4"), "READY");
    EXPECT_EQ(sheet.text("C5"), "0 = READY: ready") << "a shown secondary row, A and B empty";
    EXPECT_EQ(sheet.text("A5"), "");
    // Index 0 of this list is sheet row 1, hence the + 1 when the row of P202 is looked up below.
    QStringList pxxx;
    for (int row = 1; row <= sheet.lastRow; ++row)
        pxxx << sheet.text(QString("A%1").arg(row));
    EXPECT_FALSE(pxxx.contains("P136")) << "hidden rows leave no gap";
    EXPECT_TRUE(pxxx.contains("P136V"));
    EXPECT_EQ(sheet.text(QString("G%1").arg(pxxx.indexOf("P202") + 1)), "Changed");
}

TEST_F(GridOutput, bitMapValues_areWrittenAsShown_otherNumbersAsNumbers)
{
    // P012 and P013 hold digit strings whose leading zeros matter: as a number, 00010010 would
    // shrink to 10010. P100 is the ordinary number to compare them with.
    useDescriptionText("KVX-07",
        {"[DRIVER]", "Type=KVX-07", "[PARAMETERS]",
            "#P012#DI1 to DI8 status#00000000 ... 11111111#00000000##DI1DI8#No#######",
            "#P013#RL1 to DO2 status#00000 ... 11111#00000##RL1RL2RL3DO1DO2#No#######",
            "#P100#Acceleration time#0.1 ... 999#10.0#s#DividedBy10F1#Yes##0.1#0.1#999###"});
    useParameterLines({"[PARAMETERS]", "P012=00000000", "P013=00010010", "P100=10"});
    boxes.answerNext(platform::MessageAnswer::Yes); // export?
    ASSERT_TRUE(offline([&](frmParameters &window) { clickButton(&window, "cmdExport"); }));
    // value(0) yields an empty sheet if nothing could be read, so a missing workbook shows up as
    // failed comparisons instead of an invalid index.
    const XlsxSheet sheet = readWorkbook(workbook()).value(0);
    struct Case
    {
        QString cell, text;
        bool isNumber;
    };
    const QList<Case> cases{{"D2", "00000000", false}, {"E2", "00000000", false},
        {"E3", "00010010", false}, {"D4", "10", true}, {"E4", "10", true}};
    for (const Case &c : cases) {
        EXPECT_EQ(sheet.text(c.cell), c.text) << qPrintable(c.cell);
        // The text "10" looks the same in a text cell and in a number cell, so the kind of cell is
        // compared as well.
        EXPECT_EQ(sheet.cells.value(c.cell).isNumber, c.isNumber) << qPrintable(c.cell);
    }
}

TEST_F(GridOutput, aSecondExport_asksToOverwrite_andNoKeepsTheFirstWorkbook)
{
    openSmallVector();
    // Plain text instead of a real workbook: an untouched file compares equal as a string, and the
    // last round can only read a sheet if the file was replaced.
    writeTestFile(workbook(), "earlier workbook");
    boxes.answerNext(platform::MessageAnswer::No); // overwrite?
    ASSERT_TRUE(offline([&](frmParameters &window) { clickButton(&window, "cmdExport"); }));
    EXPECT_EQ(boxes.texts(), QStringList{"File " + workbook() + " already exists! Overwrite?"});
    EXPECT_EQ(boxes.boxes()[0].style, 36);
    EXPECT_EQ(readTestFile(workbook()), "earlier workbook");

    // Without this, texts() would still hold the first round's question and the count below would
    // be 3, not 2.
    boxes.clear();
    boxes.answerNext(platform::MessageAnswer::Yes); // overwrite?
    boxes.answerNext(platform::MessageAnswer::No); // export?
    ASSERT_TRUE(offline([&](frmParameters &window) { clickButton(&window, "cmdExport"); }));
    // The overwrite question comes first, then the export question; declining the second ends the
    // export with no message about a saved file.
    EXPECT_EQ(boxes.texts().size(), 2);
    EXPECT_EQ(readTestFile(workbook()), "earlier workbook") << "declined: the old file stays";

    boxes.clear();
    boxes.answerNext(platform::MessageAnswer::Yes);
    boxes.answerNext(platform::MessageAnswer::Yes);
    ASSERT_TRUE(offline([&](frmParameters &window) { clickButton(&window, "cmdExport"); }));
    EXPECT_EQ(readWorkbook(workbook()).value(0).name, "Parameters");
}

TEST_F(GridOutput, aWorkbookThatCannotBeWritten_saysSoAndKeepsTheOldFile)
{
    // A cell longer than a workbook allows (32767 characters) cannot be written.
    useLongDescription(3, QString(40000, u'x'));
    writeTestFile(workbook(), "earlier workbook");
    boxes.answerNext(platform::MessageAnswer::Yes); // overwrite?
    boxes.answerNext(platform::MessageAnswer::Yes); // export?
    ASSERT_TRUE(offline([&](frmParameters &window) { clickButton(&window, "cmdExport"); }));
    // Overwrite question, export question, then the failure. Both questions are answered Yes, so
    // the old file survives a write that was really attempted.
    ASSERT_EQ(boxes.texts().size(), 3);
    EXPECT_EQ(boxes.texts()[2], "The file could not be written: " + workbook());
    EXPECT_EQ(readTestFile(workbook()), "earlier workbook");
    // The one match is the old workbook. The patterns also cover names with something after .xlsx
    // or a leading dot, and the latter are listed only with QDir::Hidden.
    EXPECT_EQ(
        QDir(project).entryList({"*.xlsx*", ".*.xlsx*"}, QDir::Files | QDir::Hidden).size(), 1)
        << "no temporary file is left";
}

TEST_F(GridOutput, thePrintout_showsTheHeaderAndEveryRow_hiddenOnesToo)
{
    openSmallVector();
    const QString pdf = base + "/grid.pdf";
    // Has to stay in scope during the click, as it directs the printout to the file read back
    // below.
    PdfPrintTarget target(pdf);
    ASSERT_TRUE(offline([&](frmParameters &window) {
        ASSERT_TRUE(window.cmdPrint()->isVisible());
        clickButton(&window, "cmdPrint");
    }));
    // Printing shows a single notice and asks nothing, so no answer is queued.
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts()[0].startsWith("The print out can take some minutes. Wait ..."));
    EXPECT_EQ(boxes.boxes()[0].style, 48);
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains("Tarvenhold v5.60")) << qPrintable(text);
    for (const QString cell : {"|PXXX", "|ADJUSTABLE RANGE", "|P136", "|(V/F control)", "|P169V",
             "|READ-ONLY PARAMETERS", "|Changed"})
        EXPECT_TRUE(text.contains(cell)) << qPrintable(cell) << "\n" << qPrintable(text);
    EXPECT_EQ(pdfPages(pdf), 1);
    // A text wider than its column is cut at the right; the "|" always prints.
    EXPECT_TRUE(text.contains("|COMPARI")) << qPrintable(text);
    EXPECT_FALSE(text.contains("COMPARISON")) << "1 cm at size 6 cuts it";
}

TEST_F(GridOutput, aLongPrintout_continuesTwoCentimetresFromTheTopWithoutHeader)
{
    // 150 parameters with a secondary row each make 300 rows besides the group row, enough to need
    // a second page.
    useLongDescription(150);
    const QString pdf = base + "/long.pdf";
    PdfPrintTarget target(pdf);
    ASSERT_TRUE(offline([&](frmParameters &window) { clickButton(&window, "cmdPrint"); }));
    ASSERT_GE(pdfPages(pdf), 2);
    const QList<PdfWord> words = pdfWords(pdf);
    QList<PdfWord> page2;
    for (const PdfWord &word : words) {
        if (word.page == 2)
            page2 << word;
    }
    ASSERT_FALSE(page2.isEmpty());
    EXPECT_TRUE(findWords(page2, "Tarvenhold").isEmpty()) << "no header after the first page";
    // 2 cm down the printable area, which starts a few millimetres below the paper's edge.
    EXPECT_NEAR(page2.first().yMin, 2.2, 0.3);
    // Every parameter is printed once, in order, over the pages.
    const QString text = pdfText(pdf);
    // Each search starts at the previous hit, so a number that is missing (-1) or printed too
    // early fails the comparison. P100 itself must lie beyond offset 0, which the header ahead of
    // it ensures.
    qsizetype at = 0;
    for (int n = 100; n < 250; ++n) {
        const qsizetype next = text.indexOf(QString("|P%1").arg(n), at);
        ASSERT_GT(next, at) << n;
        at = next;
    }
}

// Without a printer the grid goes to a PDF file in the project whose name the program
// chooses: a link at that name is passed over, and the wait names the file it goes to.
TEST_F(GridOutput, withoutAPrinter_aLinkAtPrintoutPdfIsPassedOver)
{
    openSmallVector();
    expectPrintoutPassesOverALinkAtItsName(MyProject.strFolder, [&] {
        // The helper runs this lambda, so the list is emptied here to hold just the notice of this
        // click.
        boxes.clear();
        ASSERT_TRUE(offline([&](frmParameters &window) { clickButton(&window, "cmdPrint"); }));
        // With no print target set up, the notice also carries the path. The link occupies the
        // first name, so the number 2 is added to it.
        EXPECT_EQ(boxes.texts(),
            QStringList{"The print out can take some minutes. Wait ...\r\n\r\n"
                + MyProject.strFolder + "/Printout-2.pdf"});
    });
}

TEST_F(GridOutput, aPrinterThatFails_saysThePrintoutIsIncomplete)
{
    openSmallVector();
    // The folder does not exist, so the PDF cannot be created. The usual notice still comes first
    // and the failure follows as the second box.
    PdfPrintTarget target(base + "/no such folder/grid.pdf");
    ASSERT_TRUE(offline([&](frmParameters &window) { clickButton(&window, "cmdPrint"); }));
    ASSERT_EQ(boxes.texts().size(), 2);
    EXPECT_TRUE(boxes.texts()[1].startsWith("The printout is incomplete"))
        << qPrintable(boxes.texts()[1]);
}

} // namespace
