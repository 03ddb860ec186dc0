/*
 * Checks printed sheets and workbooks by reading the finished files back. Printing goes to a PDF
 * target, whose pages, words and images are examined after the job has ended; workbooks are saved
 * and read again cell by cell. Beside the layout, the tests cover which file name is chosen and
 * what remains on disk when saving fails.
 */
#include "platform/PrintJob.h"
#include "platform/Spreadsheet.h"
#include "tests/support/PdfText.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/XlsxReader.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <gtest/gtest.h>

namespace {

// A missing file gives a text of its own, so it cannot be mistaken for an empty one.
QByteArray contents(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

TEST(PrintJob, aLineThatPassesTheBottomContinuesOnANewSheetWithoutMovingAcross)
{
    const QString pdf = TestEnvironment::instance().makeFolder("continuation") + "/out.pdf";
    // The target is set up before the job, which then reports this path as its own.
    PdfPrintTarget target(pdf);
    platform::PrintJob job({});
    platform::Printer &printer = job.printer();
    printer.setScale(platform::Printer::Scale::Centimetres);
    EXPECT_EQ(job.targetName(), pdf);
    int lines = 0;
    // Fills the sheet until one more line would pass the bottom. The counter ends at the last line
    // that fitted, which is looked up on page 1 below.
    while (printer.currentY() + printer.textHeight() <= printer.scaleHeight()) {
        printer.printLine(QStringLiteral("line%1").arg(++lines));
    }
    // Only the horizontal position is changed; the text therefore starts at a height where it no
    // longer fits.
    printer.setCurrentX(3.0);
    printer.print(QStringLiteral("overflow"));
    EXPECT_LT(printer.currentY(), 0.01) << "the new sheet starts at the top";
    // The job must be ended before the PDF is read.
    ASSERT_TRUE(job.end());

    EXPECT_EQ(pdfPages(pdf), 2);
    const QList<PdfWord> words = pdfWords(pdf);
    const QList<PdfWord> overflow = findWords(words, "overflow");
    ASSERT_EQ(overflow.size(), 1);
    EXPECT_EQ(overflow[0].page, 2);
    EXPECT_EQ(findWords(words, QStringLiteral("line%1").arg(lines))[0].page, 1);
}

TEST(PrintJob, aPictureThatNoLongerFitsMovesWholeToANewSheetUnlessContinuationIsOff)
{
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The same picture with continuation on and off; the flag in the folder name keeps the two
    // PDFs apart.
    for (const bool continuation : {true, false}) {
        const QString pdf
            = TestEnvironment::instance().makeFolder(QStringLiteral("picture%1").arg(continuation))
            + "/out.pdf";
        PdfPrintTarget target(pdf);
        platform::PrintJob job({});
        platform::Printer &printer = job.printer();
        printer.setScale(platform::Printer::Scale::Centimetres);
        printer.setPageContinuation(continuation);
        printer.printLine(QStringLiteral("above"));
        // The picture is 5 cm high but starts 2 cm above the bottom, so 3 cm would hang over. The
        // returned top tells where it went: 0 on a new sheet, or the height asked for when
        // continuation is off.
        const double top = printer.paintPicture(picture, 2.5, printer.scaleHeight() - 2.0, 5, 5);
        EXPECT_DOUBLE_EQ(top, continuation ? 0.0 : printer.scaleHeight() - 2.0);
        ASSERT_TRUE(job.end());
        EXPECT_EQ(pdfPages(pdf), continuation ? 2 : 1);
        // One image in both runs: moving the picture must neither split nor repeat it.
        EXPECT_EQ(pdfImages(pdf), 1);
    }
}

TEST(PrintJob, aRecordedDrawingKeepsItsTextsAndFillsTheSizeGiven)
{
    // 200 x 100 units, a word at its left edge and one at its right half.
    QPicture picture;
    QPainter painter(&picture);
    painter.drawText(QRect(0, 40, 100, 20), Qt::AlignLeft, QStringLiteral("left"));
    painter.drawText(QRect(100, 40, 100, 20), Qt::AlignLeft, QStringLiteral("half"));
    // The recording has to be finished before its bounds are set and it is drawn.
    painter.end();
    // Sets the full 200 x 100 units as the size. Otherwise the bounds would come from what was
    // drawn, and the scale to 10 x 5 cm would be different.
    picture.setBoundingRect(QRect(0, 0, 200, 100));

    const QString pdf = TestEnvironment::instance().makeFolder("drawing") + "/out.pdf";
    PdfPrintTarget target(pdf);
    platform::PrintJob job({});
    platform::Printer &printer = job.printer();
    printer.setScale(platform::Printer::Scale::Centimetres);
    printer.printLine(QStringLiteral("above"));
    const double top = printer.paintPicture(picture, 2.5, 3.0, 10, 5);
    EXPECT_DOUBLE_EQ(top, 3.0);
    ASSERT_TRUE(job.end());

    EXPECT_EQ(pdfImages(pdf), 0) << "drawn, not a bitmap";
    const QList<PdfWord> words = pdfWords(pdf);
    const QList<PdfWord> left = findWords(words, QStringLiteral("left"));
    const QList<PdfWord> half = findWords(words, QStringLiteral("half"));
    const QList<PdfWord> above = findWords(words, QStringLiteral("above"));
    ASSERT_EQ(left.size(), 1);
    ASSERT_EQ(half.size(), 1);
    ASSERT_EQ(above.size(), 1);
    // 200 units across 10 cm: the second word 5 cm right of the first.
    EXPECT_NEAR(half[0].xMin - left[0].xMin, 5.0, 0.1);
    // 100 units down 5 cm: both words in the middle band, 2 cm below the top.
    EXPECT_NEAR(left[0].yMin - above[0].yMin, 3.0 + 2.0, 0.4);
}

TEST(PrintJob, withoutAPrinterTheJobGoesToANewPdfFileInTheFolderGiven)
{
    // The test machine may have a printer; the naming of the PDF is what is checked here.
    const QString folder = TestEnvironment::instance().makeFolder("pdffolder");
    // Takes the first name with an empty file; the temporary QFile closes again at the end of the
    // statement.
    QFile(folder + "/Printout.pdf").open(QIODevice::WriteOnly);
    const QString name = platform::currentPrinterName(folder);
    // Where a printer is found its name comes back instead, and there is nothing to compare.
    if (name.endsWith(".pdf")) {
        EXPECT_EQ(name, folder + "/Printout-2.pdf") << "an earlier printout is kept";
    }
}

TEST(Spreadsheet, aWorkbookReadsBackWithItsSheetsCellsAndFills)
{
    const QString file = TestEnvironment::instance().makeFolder("workbook") + "/05.par.xlsx";
    // Rows and columns count from 1, so (1, 1) is A1 and (2, 5) is E2. Calls go to the sheet added
    // last, which is why A1 can be set twice.
    platform::Spreadsheet sheet;
    sheet.addSheet("Parameters");
    sheet.setText(1, 1, "PXXX");
    sheet.setText(1, 2, "FUNCTION");
    // Fills columns 1 to 7 of row 1, A1 to G1. G1 has no text, so its colour must survive in an
    // otherwise empty cell.
    sheet.fillRow(1, 1, 7, QColor(255, 255, 0));
    sheet.setText(2, 1, "P000");
    sheet.setNumber(2, 5, 12.5);
    sheet.setText(2, 6, "");
    sheet.addSheet("Chart2");
    sheet.setText(1, 1, "Ação");
    ASSERT_TRUE(sheet.saveAs(file)) << qPrintable(sheet.errorString());

    const QList<XlsxSheet> sheets = readWorkbook(file);
    ASSERT_EQ(sheets.size(), 2);
    EXPECT_EQ(sheets[0].name, "Parameters");
    EXPECT_EQ(sheets[0].text("A1"), "PXXX");
    EXPECT_EQ(sheets[0].cells.value("G1").fill, QColor(255, 255, 0)) << "an empty filled cell";
    EXPECT_EQ(sheets[0].cells.value("B1").fill, QColor(255, 255, 0));
    // The row below must stay without colour.
    EXPECT_FALSE(sheets[0].cells.value("A2").fill.isValid());
    EXPECT_TRUE(sheets[0].cells.value("E2").isNumber);
    EXPECT_DOUBLE_EQ(sheets[0].text("E2").toDouble(), 12.5);
    EXPECT_EQ(sheets[0].lastRow, 2);
    EXPECT_EQ(sheets[1].text("A1"), "Ação");
}

TEST(Spreadsheet, aFailedSaveKeepsTheEarlierFileAndLeavesNoTemporaryFile)
{
    const QString folder = TestEnvironment::instance().makeFolder("failedsave");
    const QString file = folder + "/chart.cht.xlsx";
    {
        QFile earlier(file);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier workbook");
    }
    platform::Spreadsheet sheet;
    sheet.addSheet("[not a sheet name]"); // the workbook refuses it
    sheet.setText(1, 1, "x");
    EXPECT_FALSE(sheet.saveAs(file));
    EXPECT_FALSE(sheet.errorString().isEmpty());
    // The old content must still be there in full, so a failed save may not touch the file first.
    EXPECT_EQ(contents(file), "earlier workbook");
    // Hidden files are counted too, as a temporary file could have a name starting with a dot.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 1);

    // A folder that does not exist makes the save fail as well, even for an empty workbook.
    EXPECT_FALSE(platform::Spreadsheet().saveAs(folder + "/missing/folder.xlsx"));
}
