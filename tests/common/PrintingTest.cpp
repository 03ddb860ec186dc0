/*
 * Checks the page header and the functions that print single lines by printing into a PDF file. A
 * test looks at the printer's state after a call, that is its position, font and colour, and then
 * at the words and images found in the finished PDF, with positions in centimetres. The PDF is
 * read only after the document has ended, through endDoc() or through the end of the printer's
 * life.
 */
#include "common/Printing.h"

#include "CommonFixture.h"
#include "common/Formatting.h"
#include "platform/Printer.h"
#include "tests/support/PdfText.h"

#include <QDir>
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>

namespace {

class Printing : public CommonTest
{
protected:
    void SetUp() override
    {
        CommonTest::SetUp();
        makeBaseFolder("printing");
        pdf = TestEnvironment::instance().root() + "/printing.pdf";
        // The tests share one file name; removing the old file keeps a failed print from being
        // judged by the pages of an earlier test.
        QFile::remove(pdf);
        qprinter.setOutputFormat(QPrinter::PdfFormat);
        qprinter.setOutputFileName(pdf);
        qprinter.setFullPage(true); // positions measured from the paper's corner
    }

    void writeLogo()
    {
        // QImage::save does not create folders, so the path has to exist first. On failure the
        // ASSERT below leaves only this helper, and the calling test runs on with the failure
        // recorded.
        QDir().mkpath(MyTarvenhold.strGraphics + "/Icon/General");
        QImage logo(32, 32, QImage::Format_ARGB32);
        logo.fill(Qt::blue);
        ASSERT_TRUE(logo.save(MyTarvenhold.strGraphics + "/Icon/General/QOR.ico", "ico"));
    }

    QPrinter qprinter{QPrinter::HighResolution};
    QString pdf;
};

} // namespace

TEST_F(Printing, theHeaderPrintsLogoTitleDateAndTime)
{
    writeLogo();
    QLocale::setDefault(kPointLocale); // a short date of one word
    {
        // The block ends the printer's life before the PDF is read. The scale is set before
        // printing because the positions checked below are in centimetres.
        platform::Printer printer(qprinter);
        printer.setScale(platform::Printer::Scale::Centimetres);
        PrintHeader(printer);
        EXPECT_DOUBLE_EQ(printer.currentX(), 0) << "the header ends its line";
        EXPECT_GT(printer.currentY(), 1.2);
        EXPECT_TRUE(printer.endDoc());
    }
    const QList<PdfWord> words = pdfWords(pdf);
    const QList<PdfWord> title = findWords(words, "Tarvenhold");
    const QList<PdfWord> version = findWords(words, "v5.60");
    const QList<PdfWord> date = findWords(words, regionalDate(QDate::currentDate()));
    ASSERT_EQ(title.size(), 1);
    ASSERT_EQ(version.size(), 1);
    ASSERT_EQ(date.size(), 1);
    EXPECT_NEAR(title[0].xMin, 4.0, 0.1);
    EXPECT_NEAR(title[0].yMin, 1.0, 0.15);
    EXPECT_GT(date[0].xMin, version[0].xMax + 1.0) << "22 blanks after the title";
    // The date sits about 0.2 cm lower than the title; with the tolerance, anything from 0.05 to
    // 0.35 cm passes.
    EXPECT_NEAR(date[0].yMin - title[0].yMin, 0.2, 0.15);
    EXPECT_EQ(pdfImages(pdf), 1) << "the logo";
}

TEST_F(Printing, aMissingLogoLeavesTheRestOfTheHeader)
{
    {
        // writeLogo() is not called, so there is no logo to load. The title must be printed all
        // the same, and the PDF is completed by the end of the block, without endDoc().
        platform::Printer printer(qprinter);
        printer.setScale(platform::Printer::Scale::Centimetres);
        PrintHeader(printer);
    }
    EXPECT_EQ(findWords(pdfWords(pdf), "Tarvenhold").size(), 1);
    EXPECT_EQ(pdfImages(pdf), 0);
}

TEST_F(Printing, linesArePlacedWhereAskedAndTheirFontStaysInForce)
{
    platform::Printer printer(qprinter);
    printer.setScale(platform::Printer::Scale::Centimetres);

    PrintLineXY(printer, "Overlay", 3.0, 5.0, 255, "Arial", 12, true, true);
    EXPECT_GT(printer.currentX(), 3.5) << "the line stays open after the text";
    EXPECT_DOUBLE_EQ(printer.currentY(), 5.0);
    // The colour number carries red in its lowest byte, so 255 is pure red.
    EXPECT_EQ(printer.foreColor(), QColor(255, 0, 0));
    EXPECT_TRUE(printer.font().bold());
    EXPECT_TRUE(printer.font().italic());
    // Prints the same word at the same place while the line is still open. Had it continued that
    // line, the second word would start beyond 3.5 cm instead of at 3.0.
    PrintLineXY(printer, "Overlay", 3.0, 5.0, 0, "Arial", 12, false, false);

    PrintLineXYCRLF(printer, "P100", 2.0, 8.0, 0, "Courier New", 10, false, false);
    EXPECT_DOUBLE_EQ(printer.currentX(), 0);
    // One line down is measured with the font just used, which is still in force when textHeight()
    // is called.
    EXPECT_NEAR(printer.currentY(), 8.0 + printer.textHeight(), 1e-9);
    EXPECT_EQ(printer.font().family(), "Courier New");

    PrintLineXY(printer, "Open", 2.0, 10.0, 0, "Arial", 16, true, false);
    // Even a count of 0 resets the font and colour, though it adds no line. The blank lines that
    // follow are thus as high as 10-point text, not as the 16-point text before them.
    PrintOnlyCRLF(printer, 0);
    EXPECT_EQ(printer.font().family(), "Times New Roman");
    EXPECT_EQ(printer.font().pointSizeF(), 10);
    EXPECT_FALSE(printer.font().bold());
    EXPECT_EQ(printer.foreColor(), QColor(Qt::black));
    EXPECT_DOUBLE_EQ(printer.currentY(), 10.0) << "no line for a count of 0";
    PrintOnlyCRLF(printer, 2);
    EXPECT_DOUBLE_EQ(printer.currentX(), 0);
    EXPECT_NEAR(printer.currentY(), 10.0 + 2 * printer.textHeight(), 1e-9);
    // X is 0 after the line breaks, so the word is placed at 0 + 1.0 = 1.0 cm, as checked in the
    // PDF.
    PrintLineXY(printer, "Next", printer.currentX() + 1.0, printer.currentY(), 0, "Arial", 10,
        false, false);
    ASSERT_TRUE(printer.endDoc());

    const QList<PdfWord> words = pdfWords(pdf);
    const QList<PdfWord> overlay = findWords(words, "Overlay");
    ASSERT_EQ(overlay.size(), 2);
    EXPECT_NEAR(overlay[0].xMin, overlay[1].xMin, 0.01) << "each call moves to its coordinates";
    EXPECT_NEAR(overlay[0].xMin, 3.0, 0.1);
    EXPECT_NEAR(overlay[0].yMin, 5.0, 0.15);
    const QList<PdfWord> parameter = findWords(words, "P100");
    ASSERT_EQ(parameter.size(), 1);
    EXPECT_NEAR(parameter[0].xMin, 2.0, 0.1);
    EXPECT_NEAR(parameter[0].yMin, 8.0, 0.15);
    const QList<PdfWord> next = findWords(words, "Next");
    ASSERT_EQ(next.size(), 1);
    EXPECT_NEAR(next[0].xMin, 1.0, 0.1);
    // Two lines of 10-point type take at least 20 points, about 0.7 cm, so the word must lie below
    // 10.5.
    EXPECT_GT(next[0].yMin, 10.5);
}
