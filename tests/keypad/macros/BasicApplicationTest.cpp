// The basic-application window: its values from the project, the drive and macro files,
// the checks of its boxes, Send, Save and Print.
#include "keypad/macros/BasicApplication.h"

#include "MacroFixture.h"
#include "keypad/macros/MacroFileControls.h"
#include "keypad/macros/SetupLaunchers.h"
#include "keypad/macros/frmBasicApplication.h"
#include "tests/support/PdfText.h"

#include <QLabel>
#include <QPushButton>

namespace {

// P100, P101, P133 and P134 fill the boxes, P023 and P402 fill labels. P202 has to be a valid
// number too: with "x" in its place the window refuses the whole file.
const QByteArray kProjectValues = "P023=2.60\r\nP100=10.0\r\nP101=20.0\r\nP133=90\r\nP134=1800\r\n"
                                  "P202=0\r\nP400=380\r\nP402=1750\r\n";

// The window is modal, so a test hands its steps to open() as a function that runs while the
// window is up. What must hold afterwards is checked once open() has returned.
class BasicApplicationTest : public MacroFixture
{
protected:
    void SetUp() override
    {
        MacroFixture::SetUp();
        // Tests start from these project values; one that needs others writes the file again
        // before open().
        writeParameterFile(kProjectValues);
    }

    // Opens the window as the library's method does and runs `walk` in it.
    void open(std::function<void(frmBasicApplication *)> walk)
    {
        ClassVars_Write();
        // Registered before the window opens, because the opening call returns only after the
        // window has closed. Closing it after the walk is what lets that call return.
        script->on(QStringLiteral("frmBasicApplication"), [walk](QWidget *window) {
            walk(qobject_cast<frmBasicApplication *>(window));
            window->close();
        });
        OpenfrmBasicApplication(wizards);
        // If the window never appeared, the walk and its checks would be skipped without a
        // failure. This count catches that.
        EXPECT_EQ(script->handled(QStringLiteral("frmBasicApplication")), 1);
    }

    static QLineEdit *box(QWidget *window, int parameter)
    {
        return child<QLineEdit>(window, QStringLiteral("txtP%1Value").arg(parameter));
    }
    // The order P100, P101, P133, P134 is the one in which the tests list their expected values.
    static QStringList values(QWidget *window)
    {
        return {box(window, 100)->text(), box(window, 101)->text(), box(window, 133)->text(),
            box(window, 134)->text()};
    }
    static QPushButton *button(QWidget *window, const char *name)
    {
        return child<QPushButton>(window, QLatin1String(name));
    }
};

// The simulated drive holds other values than the project (5.0, 7.0 and 300 for the first three
// boxes), so the texts show that the window took the project's.
TEST_F(BasicApplicationTest, theWindowOpensWithTheProjectsValuesAndNames)
{
    startSimulator(basicDrive());
    open([](frmBasicApplication *window) {
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Basic Application"));
        EXPECT_EQ(values(window), QStringList({"10.0", "20.0", "90", "1800"}));
        EXPECT_EQ(child<QLabel>(window, QStringLiteral("lblP100"))->text(),
            QStringLiteral("P100 - Acceleration time (s):"));
        EXPECT_EQ(child<QLabel>(window, QStringLiteral("lblP134"))->text(),
            QStringLiteral("P134 - Maximum speed (RPM):"));
        EXPECT_EQ(child<QLabel>(window, QStringLiteral("lblDriveTypeValue"))->text(),
            QStringLiteral("KVX-09"));
        EXPECT_EQ(
            child<QLabel>(window, QStringLiteral("lblP023Value"))->text(), QStringLiteral("2.60"));
        EXPECT_EQ(
            child<QLabel>(window, QStringLiteral("lblP402Value"))->text(), QStringLiteral("1750"));
        EXPECT_EQ(box(window, 100)->toolTip(), QStringLiteral("0.0 ... 999.9"));
        EXPECT_TRUE(button(window, "cmdSend")->isEnabled());
        // Save needs a file name first, whereas Send needs just the four filled boxes.
        EXPECT_FALSE(button(window, "cmdSave")->isEnabled());
    });
    // Opening must not touch the link, even with a drive there to answer.
    EXPECT_TRUE(requests().empty());
}

TEST_F(BasicApplicationTest, refusedAtLoadItOpensWithSendOffUntilTheFourBoxesAreFilled)
{
    startSimulator(basicDrive());
    // The four box values are good; P202 alone is not a number. The refusal is for the file as a
    // whole, so these four are not taken over either.
    writeParameterFile("P100=10.0\r\nP101=20.0\r\nP133=90\r\nP134=1800\r\nP202=x\r\n");
    open([](frmBasicApplication *window) {
        EXPECT_EQ(values(window), QStringList({"", "", "", ""}));
        QPushButton *send = button(window, "cmdSend");
        EXPECT_FALSE(send->isEnabled());
        const int parameters[] = {100, 101, 133, 134};
        for (int k = 0; k < 4; ++k) {
            typeInto(box(window, parameters[k]), QStringLiteral("5"));
            // Send goes on with the fourth box (k is 3) and not before.
            EXPECT_EQ(send->isEnabled(), k == 3) << parameters[k];
        }
    });
    EXPECT_EQ(boxes->texts(), QStringList({"Error : invalid P202."}));
    EXPECT_TRUE(requests().empty());
}

TEST_F(BasicApplicationTest, eachBoxChecksWhatIsTypedAndFormatsItWhenLeft)
{
    struct Case
    {
        int parameter;
        const char *typed;
        const char *shown; // at once
        const char *left; // after leaving the box
    };
    // A time above 999.9 or below 0 empties its box at once: "1000" goes, "999" stays and becomes
    // "999.0" on leaving. P133 keeps a lone "-" while it may still become a number and loses it on
    // leaving. Speeds are whole numbers, so "1750.6" is rounded to "1751". "12345" passes, so the
    // box sets no range limit at that value.
    const Case cases[] = {
        {100, "1000", "", ""},
        {100, "999", "999", "999.0"},
        {100, "-5", "", ""},
        {100, "0", "0", "0.0"},
        {100, "10", "10", "10.0"},
        {101, ".", "", ""},
        {133, "12345", "12345", "12345"},
        {133, "-", "-", ""},
        {134, "1750.6", "1750.6", "1751"},
        {134, "abc", "", ""},
    };
    open([&](frmBasicApplication *window) {
        for (const Case &c : cases) {
            QLineEdit *edit = box(window, c.parameter);
            edit->setText(QLatin1String(c.typed)); // pasted, or set by a macro file
            EXPECT_EQ(edit->text(), QLatin1String(c.shown)) << c.parameter << " " << c.typed;
            leave(edit);
            EXPECT_EQ(edit->text(), QLatin1String(c.left)) << c.parameter << " " << c.typed;
            // The other three boxes are filled at this point, so Send follows the one under test.
            EXPECT_EQ(button(window, "cmdSend")->isEnabled(), !edit->text().isEmpty());
            // Puts a number back, so the next row again has one box in question and not two.
            edit->setText(QStringLiteral("1"));
        }
        // Typed key by key, a leading "-" empties a time at once and the digit stays.
        typeInto(box(window, 101), QStringLiteral("-5"));
        EXPECT_EQ(box(window, 101)->text(), QStringLiteral("5"));
    });
}

// Times go out without their decimal point: 10.0 is sent as 100 and 20.0 as 200. The speeds have
// no decimals and go as they are.
TEST_F(BasicApplicationTest, sendWritesTheFourValuesInOrderAndAsksForProg)
{
    startSimulator(basicDrive());
    open([](frmBasicApplication *window) { button(window, "cmdSend")->click(); });
    EXPECT_EQ(writtenItems(), QStringList({"P100=100", "P101=200", "P133=90", "P134=1800"}));
    EXPECT_EQ(boxes->texts(),
        QStringList({"Press PROG key from KVX-09 keypad to accept the programming.",
            "Parameters had been successfully written !"}));
    // The connection made for Send must be given up again when it ends.
    EXPECT_FALSE(gobjPellor);
}

TEST_F(BasicApplicationTest, aRefusedP100IsReportedAndTheOtherThreeStillGo)
{
    startSimulator(basicDrive());
    // The refusal is bound to one drive and one parameter, so the other writes get their normal
    // answer.
    simulator->addFault(sim::Fault(sim::FaultKind::Nak).at(kAddress).on(sim::parameter(100)));
    open([](frmBasicApplication *window) { button(window, "cmdSend")->click(); });
    EXPECT_EQ(writtenItems(), QStringList({"P100=100", "P101=200", "P133=90", "P134=1800"}));
    const QStringList texts = boxes->texts();
    // The second box replaces both messages of a good run: after a refused write the user is not
    // asked to press PROG.
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[0].startsWith(QStringLiteral("It was not possible to write in parameter")));
    EXPECT_TRUE(texts[0].contains(QStringLiteral("100")));
    EXPECT_EQ(texts[1], QStringLiteral("Programming was not correctly finished !"));
}

TEST_F(BasicApplicationTest, readingFromTheDriveFillsTheBoxesAndASilentDriveEmptiesThem)
{
    useShortTimeout(); // reads that get no answer
    startSimulator(basicDrive());
    open([this](frmBasicApplication *window) {
        button(window, "cmdReadFromDriveBasicApplicationParameters")->click();
        // These are the drive's values and differ from the project's in the first three boxes, so
        // the reading really replaced them.
        EXPECT_EQ(values(window), QStringList({"5.0", "7.0", "300", "1800"}));
        EXPECT_FALSE(gobjPellor);
        simulator->addFault(sim::Fault(sim::FaultKind::Silence).at(kAddress));
        button(window, "cmdReadFromDriveBasicApplicationParameters")->click();
        // Values of the earlier reading must not stay behind, as Send could then write them
        // although this reading failed. Empty boxes also turn Send off.
        EXPECT_EQ(values(window), QStringList({"", "", "", ""}));
        EXPECT_FALSE(button(window, "cmdSend")->isEnabled());
    });
    EXPECT_TRUE(boxes->boxes().isEmpty());
    // The reading takes the speeds before the times, another order than Send uses. The list is cut
    // at four because the attempts on the silent drive follow.
    EXPECT_EQ(parameterReads().mid(0, 4), QStringList({"P133", "P134", "P100", "P101"}));
}

TEST_F(BasicApplicationTest, saveWritesTheGoldenAndNoKeepsAnExistingFile)
{
    const QString path = MyProject.strFolder + QStringLiteral("/pump.ma1");
    open([&](frmBasicApplication *window) {
        // The answer has to be ready beforehand, since the double-click waits in the prompt for
        // the name.
        answerPrompt(QStringLiteral("pump"));
        window->macroFile()->rtfFileName_DoubleClick();
        EXPECT_TRUE(button(window, "cmdSave")->isEnabled());
        box(window, 100)->setText(QStringLiteral("12.5"));
        box(window, 101)->setText(QStringLiteral("3.0"));
        box(window, 134)->setText(QStringLiteral("1700"));
        button(window, "cmdSave")->click();
        EXPECT_TRUE(boxes->boxes().isEmpty()) << "a new name is created without a question";
        // P133 was not touched and is saved with the project's 90. The comparison covers the whole
        // content, line ends included.
        EXPECT_EQ(
            readTestFile(path), readTestFile(QStringLiteral(MACRO_TEST_DATA "/basic-golden.ma1")));

        box(window, 134)->setText(QStringLiteral("900"));
        // After No the file keeps its bytes and the box keeps 900, so neither side is lost.
        boxes->answerNext(platform::MessageAnswer::No);
        button(window, "cmdSave")->click();
        EXPECT_EQ(boxes->texts(), QStringList({"File already exists. Overwrite it?"}));
        EXPECT_EQ(
            readTestFile(path), readTestFile(QStringLiteral(MACRO_TEST_DATA "/basic-golden.ma1")));
        EXPECT_EQ(box(window, 134)->text(), QStringLiteral("900"));

        boxes->answerNext(platform::MessageAnswer::Yes);
        button(window, "cmdSave")->click();
        // P134 is the last line of the file, so the end shows whether the new value got in.
        EXPECT_TRUE(readTestFile(path).endsWith("P134=900\r\n"));
    });
}

TEST_F(BasicApplicationTest, aMacroFileWithoutItsSectionFillsWhatItHasAndSaysSo)
{
    // The two lines stand alone, with no section around them and in reverse order.
    writeTestFile(MyProject.strFolder + QStringLiteral("/speeds.ma1"), "P134=1800\r\nP133=0\r\n");
    open([&](frmBasicApplication *window) {
        // 5 and 6 differ from both the project and the file, so 0 and 1800 afterwards can come
        // from the file alone. P100 and P101 are not in it and keep 10.0 and 20.0. P133=0 is a
        // real value and must not count as absent.
        box(window, 133)->setText(QStringLiteral("5"));
        box(window, 134)->setText(QStringLiteral("6"));
        answerPrompt(QStringLiteral("speeds"));
        window->macroFile()->rtfFileName_DoubleClick();
        EXPECT_EQ(values(window), QStringList({"10.0", "20.0", "0", "1800"}));
        EXPECT_EQ(boxes->texts(), QStringList({"Not valid file format. Any data may be lost."}));
    });
}

TEST_F(BasicApplicationTest, thePrintoutHoldsTheFourLinesWithTheirValuesAtTenAndAHalf)
{
    open([](frmBasicApplication *window) {
        // An emptied box keeps its label on paper, and its old 1800 must not be printed.
        box(window, 134)->clear();
        button(window, "cmdPrint")->click();
    });
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Project Name:")));
    EXPECT_TRUE(text.contains(QStringLiteral("Basic Application")));
    EXPECT_TRUE(text.contains(QStringLiteral("P100 - Acceleration time (s):")));
    EXPECT_TRUE(text.contains(QStringLiteral("P134 - Maximum speed (RPM):")));
    const QList<PdfWord> words = pdfWords(pdf);
    const QList<PdfWord> value = findWords(words, QStringLiteral("20.0"));
    ASSERT_EQ(value.size(), 1);
    const QList<PdfWord> label = findWords(words, QStringLiteral("P101"));
    ASSERT_EQ(label.size(), 1);
    // The label starts at 2.5 and the value at 10.5, so the two are 8.0 apart. Measuring the
    // difference leaves the page margin out of the check.
    EXPECT_NEAR(value.first().xMin - label.first().xMin, 10.5 - 2.5, 0.1);
    EXPECT_NEAR(value.first().yMin, label.first().yMin, 0.1);
    EXPECT_TRUE(findWords(words, QStringLiteral("1800")).isEmpty())
        << "an empty box prints nothing";
    EXPECT_TRUE(boxes->boxes().isEmpty());
}

TEST_F(BasicApplicationTest, aPrinterThatFailsSaysThePrintoutIsIncomplete)
{
    // The folder does not exist, so the printout cannot be created.
    pdf = MyProject.strFolder + QStringLiteral("/no such folder/printout.pdf");
    open([](frmBasicApplication *window) { button(window, "cmdPrint")->click(); });
    ASSERT_EQ(boxes->boxes().size(), 1);
    EXPECT_TRUE(boxes->texts().first().startsWith(QStringLiteral("The printout is incomplete: ")));
    // The waiting cursor must be taken back on the failing path too.
    EXPECT_FALSE(isHourglassShown());
}

TEST_F(BasicApplicationTest, theFactoryDefaultButtonOpensTheFactorySettingsWindow)
{
    open([this](frmBasicApplication *window) {
        // The inner window is modal as well, so its handler must be in place before the click that
        // opens it.
        script->on(QStringLiteral("frmSetParameter"), [](QWidget *factory) { factory->close(); });
        button(window, "cmdSendP204")->click();
        EXPECT_EQ(script->handled(QStringLiteral("frmSetParameter")), 1);
    });
}

} // namespace
