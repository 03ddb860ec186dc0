// The printed pages of the project documentation, drawn on a PDF whose coordinates are the
// paper's, line by line.
#include "records/PrintedPages.h"

#include "common/Records.h"
#include "common/Settings.h"
#include "common/Texts.h"
#include "platform/Printer.h"
#include "tests/support/PdfText.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestFolders.h"

#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The size each picture of a PDF was placed at, in centimetres, from pdfimages' resolutions.
QList<QSizeF> placedPictureSizes(const QString &pdf, const QList<QSize> &pixels)
{
    // The tool lists the pictures in the order of the PDF, and the caller gives the pixel sizes in
    // that order. If it can't run there is no output, and the empty result fails the caller's
    // check on the count.
    QProcess process;
    process.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    process.waitForFinished(60000);
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n');
    QList<QSizeF> sizes;
    // The first two lines are the table's heading and its rule. Lines with too few columns are
    // passed over as well.
    for (qsizetype i = 2; i < lines.size() && sizes.size() < pixels.size(); ++i) {
        const QStringList columns = lines[i].simplified().split(u' ');
        if (columns.size() < 14)
            continue;
        const QSize px = pixels[sizes.size()];
        // Columns 12 and 13 are the resolutions across and down in pixels an inch. For example,
        // 800 pixels at 203.2 an inch are 3.94 inches, or 10 cm.
        sizes.append(QSizeF(px.width() / columns[12].toDouble() * 2.54,
            px.height() / columns[13].toDouble() * 2.54));
    }
    return sizes;
}

// The print functions are called directly on a printer, without the selection window. A test first
// compares the print position with the number of lines it expects, then closes the document with
// end() and reads the finished PDF for the places of the words.
class PrintedPages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestEnvironment::instance().clearSettings();
        MyConf = defaultConf();
        MyConf.strLanguage = QStringLiteral("English");
        gintLanguage = 1000;
        MyProject = tProject{};
        Reset_guDrive();
        const QString name
            = QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
        const QString base = makeTestBaseFolder(QStringLiteral("pages-") + name);
        // The drivers come from the test data, so the parameter list doesn't depend on the drivers
        // of an installation.
        MyTarvenhold.strDrivers = QStringLiteral(RECORDS_TEST_DATA "/drivers");
        QDir().mkpath(MyTarvenhold.strGraphics + QStringLiteral("/Jpg"));
        folder = openTestProject(QStringLiteral("Pages"));
        pdf = base + QStringLiteral("/pages.pdf");
        qprinter.setOutputFormat(QPrinter::PdfFormat);
        qprinter.setOutputFileName(pdf);
        qprinter.setFullPage(true); // the printable area is the paper
        // The output is fully set up before the printer is built on it. The scale is set right
        // away, so positions in the tests are in centimetres.
        printer = std::make_unique<platform::Printer>(qprinter);
        printer->setScale(platform::Printer::Scale::Centimetres);
    }

    // The height of a 10-point regular and a 12-point bold Times New Roman line.
    double lineHeight(double points, bool bold)
    {
        // The height depends on the font set on the printer, so measuring changes that font and
        // leaves it changed.
        printer->setFontName(QStringLiteral("Times New Roman"));
        printer->setFontSize(points);
        printer->setFontBold(bold);
        return printer->textHeight();
    }
    // The PDF is complete only after the document is ended, so this has to come before the file is
    // read.
    void end() { ASSERT_TRUE(printer->endDoc()); }

    QString folder;
    QString pdf;
    QPrinter qprinter{QPrinter::HighResolution};
    // Declared after qprinter, so it is destroyed before the object it was built on.
    std::unique_ptr<platform::Printer> printer;
};

TEST_F(PrintedPages, eachPartTakesItsLinesWhateverItsValuesHold)
{
    guDrive[7] = tDrive{"07", "KVX-08", "3.02", "", "", "Fan", "", ""};
    writeTestFile(folder + "/Customer.app", "[CUSTOMER]\r\nCompany=Acme\r\nE-Mail=a@b.c\r\n");
    int address = 7;
    struct Part
    {
        const char *name;
        std::function<void()> print;
        int lines10; // regular and heading lines, empty lines included
        int titles; // 12-point title lines
    };
    // The customer has a record and the end user has none, yet both take 21 lines: missing values
    // leave their lines empty and don't shift what follows.
    const Part parts[] = {
        {"application, without a record", [&] { PrintApplicationData(*printer); }, 12, 1},
        {"customer", [&] { PrintCustomerData(*printer); }, 21, 1},
        {"end user, without a record", [&] { PrintEndUserData(*printer); }, 21, 1},
        {"drive", [&] { PrintDriveData(*printer, address); }, 11, 1},
        {"motor, without a record", [&] { PrintMotorData(*printer, address); }, 11, 1},
    };
    const double h10 = lineHeight(10, false);
    const double h12 = lineHeight(12, true);
    for (const Part &part : parts) {
        SCOPED_TRACE(part.name);
        // Starting at 1.0 instead of the top shows that a part goes on from the current position.
        printer->setCurrentY(1.0);
        part.print();
        // For the customer this is 1.0 plus 21 lines of 10 points plus one title of 12 points. The
        // print position must also be back at the left edge.
        EXPECT_NEAR(printer->currentY(), 1.0 + part.lines10 * h10 + part.titles * h12, 0.01);
        EXPECT_EQ(printer->currentX(), 0.0);
        // Each part gets its own sheet, so no page break can disturb the measured height.
        printer->newPage();
    }
    end();
    const QList<PdfWord> words = pdfWords(pdf);
    EXPECT_EQ(findWords(words, "Department").size(), 2) << "customer and end user";
    EXPECT_NEAR(findWords(words, "Acme")[0].xMin, 5.5, 0.05);
    EXPECT_NEAR(findWords(words, "Fan")[0].xMin, 6.5, 0.05);
    EXPECT_NEAR(findWords(words, "Company")[0].xMin, 2.5, 0.05);
}

TEST_F(PrintedPages, aValueOfSeveralLinesPrintsEachLineAtTheValueColumn)
{
    // The value mixes both kinds of line end, \r\n and a lone \n, and each must start exactly one
    // new line.
    ASSERT_TRUE(File_WriteApplication(
        "Plant", "2", "", "First line\r\nsecond line\nthird line", "Just one"));
    const double h10 = lineHeight(10, false);
    const double h12 = lineHeight(12, true);
    PrintApplicationData(*printer);
    // An empty record takes 12 lines and a title, as the test above shows. The two further lines
    // of the description make 14 and the title.
    EXPECT_NEAR(printer->currentY(), 14 * h10 + h12, 0.01) << "two lines more than 13";
    end();
    const QList<PdfWord> words = pdfWords(pdf);
    const PdfWord first = findWords(words, "First")[0];
    const PdfWord second = findWords(words, "second")[0];
    const PdfWord third = findWords(words, "third")[0];
    EXPECT_NEAR(first.yMin, findWords(words, "Description")[1].yMin, 0.02) << "on the label's line";
    for (const PdfWord &word : {first, second, third})
        EXPECT_NEAR(word.xMin, 5.5, 0.05) << qPrintable(word.text);
    EXPECT_NEAR(second.yMin - first.yMin, h10, 0.02);
    EXPECT_NEAR(third.yMin - second.yMin, h10, 0.02);
}

TEST_F(PrintedPages, aPictureIsDrawnFiveCentimetresHighInItsProportions)
{
    // The model decides which picture is taken: the YBN-05 gets Servomotor.jpg and the KVX-09 gets
    // Motor.jpg. Their different shapes tell the two apart in the PDF.
    guDrive[5] = tDrive{"05", "YBN-05", "", "", "", "", "", ""};
    guDrive[6] = tDrive{"06", "KVX-09", "", "", "", "", "", ""};
    // 8 × 4 cm and 3 × 6 cm at 10 dots a millimetre.
    const auto picture = [](int width, int height, const QString &path) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        image.setDotsPerMeterX(10000);
        image.setDotsPerMeterY(10000);
        ASSERT_TRUE(image.save(path, "JPG"));
    };
    picture(800, 400, MyTarvenhold.strGraphics + "/Jpg/Servomotor.jpg");
    picture(300, 600, MyTarvenhold.strGraphics + "/Jpg/Motor.jpg");
    const double h10 = lineHeight(10, false);
    QString failure;
    int servo = 5;
    int motor = 6;
    printer->setCurrentY(1.0);
    ASSERT_TRUE(PrintMotorImage(*printer, servo, failure)) << qPrintable(failure);
    // The heading with its empty lines takes three lines, followed by the 5 cm of the picture,
    // whatever the picture's own size.
    EXPECT_NEAR(printer->currentY(), 1.0 + 3 * h10 + 5.0, 0.01);
    EXPECT_EQ(printer->currentX(), 0.0);
    ASSERT_TRUE(PrintMotorImage(*printer, motor, failure)) << qPrintable(failure);
    end();
    const QList<QSizeF> sizes = placedPictureSizes(pdf, {QSize(800, 400), QSize(300, 600)});
    ASSERT_EQ(sizes.size(), 2);
    // The height is fixed and the width follows: 8 by 4 cm grows to 10 by 5, and 3 by 6 cm shrinks
    // to 2.5 by 5.
    EXPECT_NEAR(sizes[0].width(), 10.0, 0.1);
    EXPECT_NEAR(sizes[0].height(), 5.0, 0.1);
    EXPECT_NEAR(sizes[1].width(), 2.5, 0.1);
    EXPECT_NEAR(sizes[1].height(), 5.0, 0.1);
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains("Servomotor Image"));
    // The search minds letter case, so the Servomotor heading can't satisfy this; the second
    // heading must be there.
    EXPECT_TRUE(text.contains("Motor Image"));
}

TEST_F(PrintedPages, theParameterListShowsWhatTheDriverDescribesFourToALine)
{
    guDrive[2] = tDrive{"02", "KVX-08", "3.02", "", "", "Mixer", "", ""};
    // P001 is missing here but described by the driver, so it is listed; P123 has a value but no
    // description, so it is not.
    writeTestFile(folder + "/02.par",
        "[PARAMETERS]\r\nP000=1\r\nP002=1750\r\nP005=50,0\r\nP990=7\r\nP123=not described\r\n");
    const double h10 = lineHeight(10, false);
    const double h12 = lineHeight(12, true);
    int address = 2;
    QString failure;
    ASSERT_TRUE(PrintParameters(*printer, address, failure)) << qPrintable(failure);
    // Five entries fill one line of four and begin a second. The second line isn't ended, so it
    // moves the print position to the right and not down.
    EXPECT_NEAR(printer->currentY(), 9 * h10 + h12, 0.01) << "one full line, ended";
    EXPECT_GT(printer->currentX(), 2.5) << "the fifth entry's line stays open";
    end();

    const QList<PdfWord> words = pdfWords(pdf);
    // The fifth entry starts again in the first column.
    const double columns[] = {2.5, 6.5, 10.5, 14.5, 2.5};
    const char *labels[] = {"P000", "P001", "P002", "P005", "P990"};
    for (int k = 0; k < 5; ++k) {
        const QList<PdfWord> label = findWords(words, QLatin1String(labels[k]));
        ASSERT_EQ(label.size(), 1) << labels[k];
        EXPECT_NEAR(label[0].xMin, columns[k], 0.05) << labels[k];
    }
    EXPECT_GT(findWords(words, "P990")[0].yMin, findWords(words, "P000")[0].yMin + 0.3);
    EXPECT_EQ(findWords(words, "7").size(), 1) << "990 listed for a KVX-08";
    EXPECT_EQ(findWords(words, "1750").size(), 1);
    EXPECT_TRUE(findWords(words, "P123").isEmpty()) << "not described, not listed";
    EXPECT_EQ(findWords(words, "Mixer").size(), 1);
}

} // namespace
