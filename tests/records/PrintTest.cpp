// Printing the project documentation through the print selection window, read back from
// the PDF the printout goes to.
#include "RecordsFixture.h"
#include "platform/PrintJob.h"
#include "platform/SettingsStore.h"
#include "records/DataClass.h"
#include "tests/support/PdfText.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>

namespace {

using Choice = QString tConf::*;

// Pointers to the print settings in tConf. choose() switches off what is listed here before it
// switches anything on, so a setting left out would carry its value from one choice to the next.
const Choice kAllChoices[] = {&tConf::strPrintApplicationData, &tConf::strPrintCustomerData,
    &tConf::strPrintEndUserData, &tConf::strPrintDriveData, &tConf::strPrintDriveImage,
    &tConf::strPrintMotorData, &tConf::strPrintMotorImage, &tConf::strPrintParameters};
// These parts come from the project's own records and print without a drive as well, which is why
// several tests use them with address 0 or to force a printout.
const std::initializer_list<Choice> kRecordChoices
    = {&tConf::strPrintApplicationData, &tConf::strPrintCustomerData, &tConf::strPrintEndUserData};
// These parts need a drive at the address. The parameter list is in neither group, because it
// prints as a group of its own.
const std::initializer_list<Choice> kDriveChoices = {&tConf::strPrintDriveData,
    &tConf::strPrintDriveImage, &tConf::strPrintMotorData, &tConf::strPrintMotorImage};

// The last step the progress window showed before it closed.
class ProgressWatch : public QObject
{
public:
    // A filter on the application sees the events of other objects too, so the watch finds a
    // progress window that the print code creates later. It has to exist before the printing
    // starts.
    ProgressWatch() { qApp->installEventFilter(this); }
    ~ProgressWatch() override { qApp->removeEventFilter(this); }
    int lastStep = -1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->objectName() == u"frmLumeno") {
            if (auto *bar = watched->findChild<QProgressBar *>(QStringLiteral("prgLumeno"))) {
                // The value at the moment of showing is taken first, since valueChanged reports
                // only later changes. If no progress window appears, lastStep stays at -1.
                lastStep = bar->value();
                connect(bar, &QProgressBar::valueChanged, this, [this](int v) { lastStep = v; });
            }
        }
        // Returning false lets the event go on to its object; the watch only looks.
        return false;
    }
};

// The fixture is its own print target: as the installed hook it names the PDF file that a printout
// goes to. A test chooses parts in MyConf, prints through the selection window and reads the words
// back with their page and their place in centimetres.
class PrintDocumentation : public RecordsTest, public platform::PrintTargetHook
{
protected:
    void SetUp() override
    {
        // The base class comes first because base and file() are used right after it, and pdf has
        // to be set before the hook that hands it out is installed.
        RecordsTest::SetUp();
        pdf = base + QStringLiteral("/printout.pdf");
        platform::installPrintTargetHook(this);
        writeTestFile(file("01.qtp"),
            "[DRIVE]\r\nType=KVX-09\r\nFirmware Version=3.11\r\nNominal Voltage=380-480V\r\n"
            "Nominal Current=28\r\nTag=Pump 1\r\nCommercial Reference=CFW-28\r\n"
            "Serial Number=SN-4711\r\n");
        // Address 12 has a servomotor drive and address 1 does not, so both wordings of the motor
        // parts can be tested. Address 12 gets no motor record.
        writeTestFile(file("12.qtp"), "[DRIVE]\r\nType=YBN-05\r\nTag=Axis 12\r\n");
        writeTestFile(file("01.mot"), "[MOTOR]\r\nManufacturer=Volta\r\nPower=7,5 kW\r\n");
        writeTestFile(file("Customer.app"), "[CUSTOMER]\r\nCompany=Acme Mills\r\n");
    }
    void TearDown() override
    {
        // The hook points at this fixture, which is destroyed after the test, so it has to be
        // taken out here.
        platform::installPrintTargetHook(nullptr);
        RecordsTest::TearDown();
    }
    // The path is read at the time of the call, so a test can send its next printout elsewhere by
    // changing pdf.
    QString pdfFile() override { return pdf; }

    // Only these print choices are "Yes".
    static void choose(std::initializer_list<Choice> yes)
    {
        // Everything is set to No first, so the result doesn't depend on what was chosen before.
        for (Choice choice : kAllChoices)
            MyConf.*choice = QStringLiteral("No");
        for (Choice choice : yes)
            MyConf.*choice = QStringLiteral("Yes");
    }
    static void chooseAll()
    {
        for (Choice choice : kAllChoices)
            MyConf.*choice = QStringLiteral("Yes");
    }

    // Opens the print selection for the address and leaves it with `steps`.
    bool open(int address, std::function<void(QWidget *)> steps)
    {
        // PrintAllData opens the window itself, so the steps must be registered before it is
        // called. Its result is passed on to the test.
        script->on(QStringLiteral("frmPrint"), std::move(steps));
        return withDataClass([&](DataClass &data) { return data.PrintAllData(address); });
    }
    // Prints the chosen parts for the address, as a user pressing Print.
    void print(int address)
    {
        // With the old printout removed, a PDF found afterwards comes from this run, and a missing
        // one shows that nothing was printed.
        QFile::remove(pdf);
        EXPECT_TRUE(
            open(address, [](QWidget *window) { EXPECT_TRUE(clickButton(window, "cmdPrint")); }));
    }

    // Where on the printable area a word lies: the page header's title stands at 4.0 cm.
    double column(const PdfWord &word) const { return word.xMin - margin; }
    // The PDF measures from the edge of the paper, the print code from its printable area. If the
    // title lies at 4.6 cm on the paper, the margin is 0.6, and a word at 3.1 cm is in column 2.5.
    // It must run before column() is used; until then the margin counts as 0.
    void measureMargin(const QList<PdfWord> &words)
    {
        const QList<PdfWord> title = findWords(words, "Tarvenhold");
        ASSERT_FALSE(title.isEmpty());
        margin = title[0].xMin - 4.0;
    }

    QList<int> pagesOf(const QList<PdfWord> &words, const QString &text) const
    {
        // The list has one entry for each place where the word occurs, so value(1) is the page of
        // the second one, or 0 if there is none.
        QList<int> pages;
        for (const PdfWord &word : findWords(words, text))
            pages << word.page;
        return pages;
    }

    // Every sheet of the printout carries something: no blank sheet.
    void expectNoBlankSheet(const QList<PdfWord> &words) const
    {
        QSet<int> pages;
        for (const PdfWord &word : words)
            pages.insert(word.page);
        // Only sheets with words are in the set, so a blank sheet makes it smaller than the page
        // count. A sheet with nothing but a picture would count as blank too.
        EXPECT_EQ(pages.size(), pdfPages(pdf));
    }

    QString pdf;
    double margin = 0;
};

TEST_F(PrintDocumentation, theRecordPartsPrintUnderOneHeaderInTheirLanguage)
{
    // The doubled backslashes put the characters \r\n into the file as text. The heading marks the
    // record as escaped, and the printout must turn them into a line break.
    writeTestFile(file("Application.app"),
        "[APPLICATION] escaped\r\nTitle=Water works\r\nDescription=Two pumps\\r\\nand a fan\r\n");
    choose(kRecordChoices);
    ProgressWatch progress;
    print(1);
    // With a drive address the progress runs through all eight parts, even though only three of
    // them are chosen.
    EXPECT_EQ(progress.lastStep, 8);
    EXPECT_TRUE(boxes->boxes().isEmpty());

    // The 57 lines run past the first sheet and continue without a header.
    const QList<PdfWord> words = pdfWords(pdf);
    measureMargin(words);
    EXPECT_EQ(pagesOf(words, "Tarvenhold"), QList<int>({1})) << "one page header";
    expectNoBlankSheet(words);
    const QString text = pdfText(pdf);
    for (const char *title : {"Application Data", "Customer Data", "End User Data"})
        EXPECT_TRUE(text.contains(QLatin1String(title))) << title;
    EXPECT_FALSE(text.contains("Drive Data"));
    // The customer and the end user each have this label, hence two finds. The same holds for
    // Celular below.
    EXPECT_EQ(findWords(words, "Department").size(), 2);
    EXPECT_TRUE(text.contains(QStringLiteral("Department :"))) << "its English wording";
    EXPECT_EQ(findWords(words, "Celular").size(), 2);

    // Labels at 2.5 cm, values at 5.5 cm; a value's second line at the value column below.
    const PdfWord title = findWords(words, "Title")[0];
    const PdfWord works = findWords(words, "Water")[0];
    EXPECT_NEAR(column(title), 2.5, 0.05);
    EXPECT_NEAR(column(works), 5.5, 0.05);
    EXPECT_NEAR(works.yMin, title.yMin, 0.05);
    const PdfWord two = findWords(words, "Two")[0];
    const PdfWord and_ = findWords(words, "and")[0];
    EXPECT_NEAR(column(two), 5.5, 0.05);
    EXPECT_NEAR(column(and_), 5.5, 0.05);
    EXPECT_NEAR(and_.yMin - two.yMin, 0.42, 0.08) << "the next 10-point line";
    EXPECT_NEAR(column(findWords(words, "Acme")[0]), 5.5, 0.05);

    // The language is changed between two printouts of the same project, so the labels must be
    // taken from it anew each time. Address 0 is enough, as the record parts need no drive.
    MyConf.strLanguage = QStringLiteral("Spanish");
    print(0);
    const QString spanish = pdfText(pdf);
    EXPECT_TRUE(spanish.contains(QStringLiteral("Datos del Cliente")));
    EXPECT_EQ(findWords(pdfWords(pdf), QStringLiteral("Direccción")).size(), 2);
}

TEST_F(PrintDocumentation, theDriveAndMotorPartsAloneStartTheFirstPage)
{
    choose(kDriveChoices);
    print(1);
    EXPECT_EQ(pdfPages(pdf), 1) << "no new page before them";
    EXPECT_EQ(pdfImages(pdf), 2) << "the drive and the motor picture";
    QList<PdfWord> words = pdfWords(pdf);
    measureMargin(words);
    EXPECT_EQ(findWords(words, "Tarvenhold").size(), 1);
    QString text = pdfText(pdf);
    const int drive = text.indexOf("Drive Data");
    const int driveImage = text.indexOf("Drive Image");
    const int motor = text.indexOf("Motor Data");
    const int motorImage = text.indexOf("Motor Image");
    // Each index must be found and be larger than the one before, so this checks both that the
    // four parts are there and their order.
    EXPECT_TRUE(drive >= 0 && drive < driveImage && driveImage < motor && motor < motorImage)
        << qPrintable(text);
    EXPECT_FALSE(text.contains("Application Data"));
    EXPECT_NEAR(column(findWords(words, "SN-4711")[0]), 6.5, 0.05);
    EXPECT_NEAR(column(findWords(words, "Volta")[0]), 6.5, 0.05);
    // The motor block starts 5 cm below the top of the drive picture.
    const PdfWord pictureHeading = findWords(words, "Image")[0];
    const PdfWord motorTitle = findWords(words, "Motor")[0];
    // From the heading of the drive picture to the motor title it is two lines, the 5 cm picture
    // and one more line: 0.84 + 5.0 + 0.42 = 6.26 cm.
    EXPECT_NEAR(motorTitle.yMin - pictureHeading.yMin, 2 * 0.42 + 5.0 + 0.42, 0.2);

    print(12);
    text = pdfText(pdf);
    EXPECT_TRUE(text.contains("Servomotor Data"));
    EXPECT_TRUE(text.contains("Servomotor Image"));
    // The search minds letter case, so "Servomotor Data" with its small m is no match for "Motor
    // Data".
    EXPECT_FALSE(text.contains("Motor Data"));
    EXPECT_EQ(pdfImages(pdf), 2);
}

TEST_F(PrintDocumentation, everythingPrintsThreeGroupsEachFromAPageWithItsHeader)
{
    chooseAll();
    ProgressWatch progress;
    print(1);
    EXPECT_EQ(progress.lastStep, 8);
    EXPECT_TRUE(boxes->boxes().isEmpty());
    // Each group starts a sheet with its header; sheets it runs over have none.
    const QList<PdfWord> words = pdfWords(pdf);
    const QList<int> headers = pagesOf(words, "Tarvenhold");
    // The groups are the records, the drive with its motor, and the parameters. The page of each
    // header is then used to place the content of its group.
    ASSERT_EQ(headers.size(), 3);
    expectNoBlankSheet(words);
    EXPECT_EQ(headers[0], 1);
    EXPECT_EQ(pagesOf(words, "Application").value(0), 1);
    // The second E-mail belongs to the end user, the last of the record parts. It must stand on
    // the sheet right before the next header, so the drive group begins without a sheet between
    // them.
    EXPECT_EQ(pagesOf(words, "E-mail").value(1), headers[1] - 1)
        << "the records end the sheet before";
    EXPECT_EQ(pagesOf(words, "SN-4711"), QList<int>({headers[1]}));
    EXPECT_EQ(pagesOf(words, "Image").value(1), headers[1]) << "the motor picture's heading";
    EXPECT_EQ(pagesOf(words, "P000"), QList<int>({headers[2]}));
    EXPECT_EQ(pdfImages(pdf), 2);
}

TEST_F(PrintDocumentation, theParameterListShowsFourEntriesALineAsTheParameterFileReads)
{
    // The file leaves out P002, P003 and P004, which are listed all the same: the driver decides
    // what is printed and the file only gives values. In the same way P990 has a value here but
    // isn't listed for this drive.
    writeTestFile(file("01.par"),
        "[PARAMETERS]\r\nP000=5\r\nP001=1800\r\nP006=0\r\nP136=3\r\n"
        "P169=12,5\r\nP990=99\r\n");
    choose({&tConf::strPrintParameters});
    print(1);
    EXPECT_TRUE(boxes->boxes().isEmpty());
    EXPECT_EQ(pdfPages(pdf), 1) << "no new page: nothing was printed before";
    const QList<PdfWord> words = pdfWords(pdf);
    measureMargin(words);
    EXPECT_EQ(findWords(words, "Tarvenhold").size(), 1);

    const char *firstLine[] = {"P000", "P001", "P002", "P003"};
    // Entries stand 4 cm apart. After the fourth at 14.5 the fifth, P004, goes back to 2.5 on the
    // next line.
    const double columns[] = {2.5, 6.5, 10.5, 14.5};
    const double y = findWords(words, "P000")[0].yMin;
    for (int k = 0; k < 4; ++k) {
        const PdfWord label = findWords(words, QLatin1String(firstLine[k]))[0];
        EXPECT_NEAR(column(label), columns[k], 0.05) << firstLine[k];
        EXPECT_NEAR(label.yMin, y, 0.02) << firstLine[k];
    }
    const PdfWord p004 = findWords(words, "P004")[0];
    EXPECT_NEAR(column(p004), 2.5, 0.05);
    EXPECT_GT(p004.yMin, y + 0.3);

    // Each content follows its own label, as the reader gives it.
    const auto contentAfter = [&](const char *label) {
        for (qsizetype i = 0; i + 2 < words.size(); ++i) {
            if (words[i].text == QLatin1String(label))
                return words[i + 2];
        }
        return PdfWord{};
    };
    EXPECT_EQ(contentAfter("P000").text, "5");
    EXPECT_GT(column(contentAfter("P000")), column(findWords(words, "P000")[0]) + 0.9);
    EXPECT_LT(column(contentAfter("P000")), 6.5);
    EXPECT_EQ(contentAfter("P001").text, "1800");
    // The file holds 0 for P006, yet READY is printed: the content is the text for the value and
    // not the number itself.
    EXPECT_EQ(contentAfter("P006").text, "READY");
    EXPECT_TRUE(findWords(words, "P990").isEmpty());
    EXPECT_TRUE(findWords(words, "P991").isEmpty());
    EXPECT_TRUE(findWords(words, "99").isEmpty());
    EXPECT_EQ(findWords(words, "P136").size(), 1);
}

TEST_F(PrintDocumentation, aProjectLongerThanAPageContinuesOnANewSheetWithoutHeader)
{
    QByteArray description;
    // Ninety lines of 0.42 cm are about 38 cm, more than the height of an A4 sheet, so the
    // description itself has to break across sheets.
    for (int line = 1; line <= 90; ++line)
        description += "\\r\\nline" + QByteArray::number(line);
    writeTestFile(file("Application.app"),
        "[APPLICATION] escaped\r\nDescription=first" + description + "\r\nComment=the end\r\n");
    choose(kRecordChoices);
    print(1);
    const QList<PdfWord> words = pdfWords(pdf);
    measureMargin(words);
    EXPECT_EQ(pagesOf(words, "Tarvenhold"), QList<int>({1}));
    const PdfWord first = findWords(words, "line1")[0];
    const PdfWord last = findWords(words, "line90")[0];
    EXPECT_EQ(first.page, 1);
    EXPECT_GE(last.page, 2);
    EXPECT_NEAR(column(last), 5.5, 0.05);
    EXPECT_EQ(pagesOf(words, "E-mail").value(1), pdfPages(pdf));
    // Each sheet after the first starts at its top line, with the text where it left off.
    for (int page = 2; page <= pdfPages(pdf); ++page) {
        // The start value is larger than any height on the sheet in centimetres, so the first word
        // of the page replaces it and the topmost word remains.
        double top = 100;
        for (const PdfWord &word : words) {
            if (word.page == page)
                top = std::min(top, word.yMin);
        }
        // On the first sheet line1 lies below the header and the titles. A later sheet whose text
        // begins more than 1 cm higher has left no room for a header.
        EXPECT_LT(top, first.yMin - 1.0) << "page " << page;
    }
}

TEST_F(PrintDocumentation, withoutADriveOnlyTheRecordPartsPrint)
{
    chooseAll();
    ProgressWatch progress;
    print(0);
    // Without a drive the progress has only the three record parts to go through, although all
    // eight are chosen.
    EXPECT_EQ(progress.lastStep, 3);
    EXPECT_EQ(pagesOf(pdfWords(pdf), "Tarvenhold"), QList<int>({1}));
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains("End User Data"));
    EXPECT_FALSE(text.contains("Drive Data"));
    EXPECT_FALSE(text.contains("Parameters"));

    // Only drive parts chosen: Print is offered, and nothing is sent.
    choose(kDriveChoices);
    // The ticks of the drive parts still count for the Print button, so print() can click it. With
    // no drive there is nothing to send, and that is not reported as an error.
    print(0);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(boxes->boxes().isEmpty());
}

TEST_F(PrintDocumentation, aPartThatCannotPrintEndsThePrintoutAndIsNamedOnce)
{
    writeTestFile(file("04.qtp"), "[DRIVE]\r\nType=../Jpg/Motor\r\n");
    struct Case
    {
        const char *what;
        int address;
        std::initializer_list<Choice> choices;
        // It runs after the choices are set and just before printing. Nothing undoes its effect,
        // so the case that redirects pdf has to stay last.
        std::function<void()> breakIt;
        const char *part;
        const char *printedBefore; // "" when nothing reaches the paper
        const char *named; // what the message names besides the part
    };
    const QString jpg = MyTarvenhold.strGraphics + QStringLiteral("/Jpg/");
    const Case cases[] = {
        {"the motor picture is missing", 1,
            {&tConf::strPrintDriveData, &tConf::strPrintMotorData, &tConf::strPrintMotorImage,
                &tConf::strPrintParameters},
            [&] { QFile::remove(jpg + "Motor.jpg"); }, "Motor Image", "SN-4711", "Motor.jpg"},
        {"a model outside the model list names no picture, not even one that exists", 4,
            {&tConf::strPrintDriveImage}, [] {}, "Drive Image", "Drive Image", "../Jpg/Motor.jpg"},
        {"no driver for an address without a drive", 3, {&tConf::strPrintParameters}, [] {},
            "Parameters", "Parameters", "could not be read"},
        {"the printer cannot start", 1, kRecordChoices,
            [&] { pdf = base + QStringLiteral("/no-such-folder/printout.pdf"); }, "Printer", "",
            "no-such-folder"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Messages of the case before are dropped, so the count of one below belongs to this case
        // alone.
        boxes->clear();
        choose(c.choices);
        c.breakIt();
        print(c.address);
        ASSERT_EQ(boxes->boxes().size(), 1);
        const QString message = boxes->texts()[0];
        // The message begins with the name of the part where printing stopped; the cause, such as
        // the file's name, comes after it.
        EXPECT_TRUE(message.startsWith(
            QStringLiteral("The printout is incomplete; it stopped at: ") + c.part))
            << qPrintable(message);
        EXPECT_TRUE(message.contains(QLatin1String(c.named))) << qPrintable(message);
        EXPECT_EQ(boxes->boxes()[0].style, 48);
        // A failure in the middle keeps what was already printed. For address 3 this is the title
        // Parameters, as its drive is missed only after the title is on the page.
        if (*c.printedBefore) {
            const QString text = pdfText(pdf);
            EXPECT_TRUE(text.contains(QLatin1String(c.printedBefore))) << qPrintable(text);
            EXPECT_EQ(pagesOf(pdfWords(pdf), "Tarvenhold").size(), 1) << "nothing after it";
        } else {
            EXPECT_FALSE(QFile::exists(pdf));
        }
    }
}

// Without a printer the documentation goes to a PDF file in the project whose name the
// program chooses: a link at that name is passed over, never written through.
TEST_F(PrintDocumentation, withoutAPrinterALinkAtPrintoutPdfIsPassedOver)
{
    // SetUp installed the hook. Without it the print code has to find its own target, which is
    // what this test is about.
    platform::installPrintTargetHook(nullptr);
    choose(kRecordChoices);
    expectPrintoutPassesOverALinkAtItsName(MyProject.strFolder, [&] { print(1); });
    EXPECT_TRUE(boxes->boxes().isEmpty()) << qPrintable(boxes->texts().join(u'|'));
}

TEST_F(PrintDocumentation, printIsOfferedExactlyWhenABoxIsTickedDisabledBoxesIncluded)
{
    // No choice is Yes, so the window opens without a tick and Print has to be disabled.
    choose({});
    EXPECT_TRUE(open(1, [](QWidget *window) {
        EXPECT_EQ(window->windowTitle(), "Print");
        auto *print = child<QPushButton>(window, "cmdPrint");
        EXPECT_FALSE(print->isEnabled());
        child<QCheckBox>(window, "chkCustomer")->click();
        EXPECT_TRUE(print->isEnabled());
        // Parameters is ticked before Customer is unticked, so one tick remains throughout. Print
        // must therefore look at all the boxes and not just at the one clicked last.
        child<QCheckBox>(window, "chkParameters")->click();
        child<QCheckBox>(window, "chkCustomer")->click();
        EXPECT_TRUE(print->isEnabled());
        child<QCheckBox>(window, "chkParameters")->click();
        EXPECT_FALSE(print->isEnabled());
        EXPECT_TRUE(clickButton(window, "cmdCancel"));
    }));

    // Address 0 has no drive, so the drive boxes can't be changed, but the stored tick stays
    // visible and is enough to offer Print.
    choose({&tConf::strPrintMotorImage});
    EXPECT_TRUE(open(0, [this](QWidget *window) {
        for (const char *box :
            {"chkDrive", "chkDriveImage", "chkMotor", "chkMotorImage", "chkParameters"})
            EXPECT_FALSE(child<QCheckBox>(window, box)->isEnabled()) << box;
        EXPECT_TRUE(child<QCheckBox>(window, "chkMotorImage")->isChecked());
        EXPECT_TRUE(child<QPushButton>(window, "cmdPrint")->isEnabled());
        EXPECT_EQ(textOf(window, "lblAddress"), "Address : 0");
        EXPECT_EQ(textOf(window, "lblType"), "Type : ");
        EXPECT_EQ(textOf(window, "lblTag"), "Tag : ");
        EXPECT_EQ(textOf(window, "lblPrinter"), pdf) << "the printout's target";
        EXPECT_TRUE(clickButton(window, "cmdOK"));
    }));

    EXPECT_TRUE(open(12, [](QWidget *window) {
        EXPECT_EQ(textOf(window, "chkMotor"), "Servomotor Data");
        EXPECT_EQ(textOf(window, "chkMotorImage"), "Servomotor Image");
        EXPECT_EQ(textOf(window, "lblAddress"), "Address : 12");
        EXPECT_EQ(textOf(window, "lblType"), "Type : YBN-05");
        EXPECT_EQ(textOf(window, "lblTag"), "Tag : Axis 12");
        EXPECT_TRUE(clickButton(window, "cmdOK"));
    }));
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(PrintDocumentation, cancelRestoresTheChoicesOkAndTheCloseBoxKeepThemAndNonePrints)
{
    choose(kRecordChoices);
    // This value is neither Yes nor No. It shows whether the window writes back only what the user
    // changed.
    MyConf.strPrintParameters = QStringLiteral("Maybe");
    print(1);
    ASSERT_TRUE(QFile::exists(pdf));
    // The first printout is removed, so the check at the end sees only what the following windows
    // do.
    QFile::remove(pdf);

    // The settings are read again into MyConf, so the answer is what was saved and not what is
    // still in memory. The next window therefore also starts from the saved choices.
    const auto stored = [](Choice choice) {
        WinReg_GetMyConf();
        return MyConf.*choice;
    };
    // Anything but Yes shows as an unticked box. The parameter box is left alone, and its value
    // must still be Maybe after both Cancel and OK.
    const auto untickCustomer = [](QWidget *window) {
        EXPECT_FALSE(child<QCheckBox>(window, "chkParameters")->isChecked()) << "not a Yes";
        child<QCheckBox>(window, "chkCustomer")->click();
    };
    EXPECT_TRUE(open(1, [&](QWidget *window) {
        untickCustomer(window);
        EXPECT_TRUE(clickButton(window, "cmdCancel"));
    }));
    EXPECT_EQ(stored(&tConf::strPrintCustomerData), "Yes");
    EXPECT_EQ(stored(&tConf::strPrintParameters), "Maybe");

    EXPECT_TRUE(open(1, [&](QWidget *window) {
        untickCustomer(window);
        EXPECT_TRUE(clickButton(window, "cmdOK"));
    }));
    EXPECT_EQ(stored(&tConf::strPrintCustomerData), "No");
    EXPECT_EQ(stored(&tConf::strPrintParameters), "Maybe");

    // The drive data was not chosen, so the click ticks it. Leaving by the close box counts like
    // OK, and Yes is stored.
    EXPECT_TRUE(open(1, [&](QWidget *window) {
        child<QCheckBox>(window, "chkDrive")->click();
        window->close();
    }));
    EXPECT_EQ(stored(&tConf::strPrintDriveData), "Yes");
    EXPECT_FALSE(QFile::exists(pdf)) << "only Print prints";
    EXPECT_TRUE(platform::SettingsStore().contains(QStringLiteral("frmPrint"), "Left"));
}

} // namespace
