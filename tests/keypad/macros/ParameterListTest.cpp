// Parameter lists: where a list ends, what it writes to the drive and how failures are told,
// the multispeed boxes and the printed lines.
#include "keypad/macros/ParameterList.h"

#include "MacroFixture.h"
#include "common/Printing.h"
#include "drivecomm/DriverReader.h"
#include "keypad/macros/SetupPrinting.h"
#include "keypad/macros/SetupServices.h"
#include "tests/support/PdfText.h"

namespace {

// Runs parameter lists through length counting, sending, filling and printing, and checks what
// comes out: the writes the simulated drive logged, the texts of the message boxes and the words
// of the printed PDF. A sending test starts the simulator first, fills a list and hands it to
// send, then reads the outcome from writtenItems and the recorded boxes. The multispeed and
// printing tests need no drive and call their functions directly.
class ParameterListTest : public MacroFixture
{
protected:
    // Sends the list as a window's Send does.
    void send(const tParameterList &list)
    {
        ClassVars_Write();
        ReadFile_Driver(kAddress); // the units of the parameters, as the launcher loads them
        // The list goes out as a callback, so the bracket decides whether it runs at all: with a
        // drive in mode 1 it runs the power-up wizard and the callback writes nothing.
        RunSendBracket(wizards, [&] { return SendParameterList(list); });
    }
};

TEST_F(ParameterListTest, aGapCutsTheListAndAZeroValueIsWritten)
{
    startSimulator(basicDrive());
    // Value-initialised, so an unfilled row is {0, 0}; here row 2 stays that way and ends the list
    // before P224.
    tParameterList list{};
    list[0] = {222, 0};
    list[1] = {223, 5};
    list[3] = {224, 1}; // after the gap in row 3
    EXPECT_EQ(ParameterListLength(list), 2);
    send(list);
    // P222=0 is among the writes: a row counts by its parameter number, not by its value.
    EXPECT_EQ(writtenItems(), QStringList({"P222=0", "P223=5"}));
    EXPECT_EQ(boxes->texts(),
        QStringList({"Press PROG key from KVX-09 keypad to accept the programming.",
            "Parameters had been successfully written !"}));
    EXPECT_FALSE(gobjPellor) << "the link closes before the result is shown";
}

// A full list has no empty row to end it, so the length has to stop at the last row; the rows run
// from P220=0 upwards.
TEST_F(ParameterListTest, tenRowsSendTenWritesAndAnEmptyListNone)
{
    startSimulator(basicDrive());
    tParameterList list{};
    for (int row = 0; row < kParameterListRows; ++row)
        list[std::size_t(row)] = {std::int16_t(220 + row), std::int16_t(row)};
    send(list);
    QStringList expected;
    for (int row = 0; row < kParameterListRows; ++row)
        expected << QStringLiteral("P%1=%2").arg(220 + row).arg(row);
    EXPECT_EQ(writtenItems(), expected);

    tParameterList empty{};
    // Called without the bracket: a list with nothing to send counts as success, not as a failure.
    EXPECT_TRUE(SendParameterList(empty));
}

TEST_F(ParameterListTest, twoRefusedWritesGiveTwoErrorsAndOneUnfinishedProgramming)
{
    startSimulator(basicDrive());
    simulator->addFault(sim::Fault(sim::FaultKind::Nak).at(kAddress).on(sim::parameter(221)));
    // P222 between the two refused parameters is accepted, which shows that a refusal does not
    // stop the rows after it.
    simulator->addFault(sim::Fault(sim::FaultKind::Nak).at(kAddress).on(sim::parameter(223)));
    tParameterList list{};
    list[0] = {221, 1};
    list[1] = {222, 2};
    list[2] = {223, 3};
    send(list);
    // Refused writes are listed too, and repeats are not, because writtenItems takes first
    // attempts only.
    EXPECT_EQ(writtenItems(), QStringList({"P221=1", "P222=2", "P223=3"}));
    const QStringList texts = boxes->texts();
    // Stops the test here if the count differs, since the texts are indexed below.
    ASSERT_EQ(texts.size(), 3);
    EXPECT_TRUE(texts[0].startsWith(QStringLiteral("It was not possible to write in parameter")));
    EXPECT_TRUE(texts[0].contains(QStringLiteral("221")));
    EXPECT_TRUE(texts[1].contains(QStringLiteral("223")));
    EXPECT_EQ(texts[2], QStringLiteral("Programming was not correctly finished !"));
}

TEST_F(ParameterListTest, aDriveStillCommissioningIsNotWrittenAndNothingIsSaid)
{
    startSimulator(basicDrive(1));
    tParameterList list{};
    list[0] = {222, 5};
    send(list);
    EXPECT_EQ(powerUps, 1);
    EXPECT_TRUE(writtenItems().isEmpty());
    EXPECT_TRUE(boxes->boxes().isEmpty());
    EXPECT_FALSE(gobjPellor);
}

TEST_F(ParameterListTest, theMultispeedBoxesFillTheListUpToTheFirstDisabledBox)
{
    tParameterList list{};
    list[5] = {999, 9}; // cleared first
    // Box n fills row n with parameter 124 + n, and a disabled box leaves its row empty. Row 2
    // therefore holds P126=600, yet the length is 1 because row 1 is the first gap.
    LoadMultispeedList(list,
        {QStringLiteral("90"), std::nullopt, QStringLiteral("600"), QStringLiteral("900"),
            std::nullopt, std::nullopt, std::nullopt, std::nullopt});
    EXPECT_EQ(ParameterListLength(list), 1);
    EXPECT_EQ(list[0], (tParameterRow{124, 90}));
    EXPECT_EQ(list[2], (tParameterRow{126, 600}));
    EXPECT_EQ(list[5], (tParameterRow{0, 0}));

    LoadMultispeedList(list,
        {QStringLiteral("2.5"), QStringLiteral("3.5"), QStringLiteral("-7"), QStringLiteral("0"),
            QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    // The fourth box holds 0 and still counts, as a zero value does not end the list.
    EXPECT_EQ(ParameterListLength(list), 8);
    EXPECT_EQ(list[0][1], 2) << "halves round to even";
    EXPECT_EQ(list[1][1], 4);
    EXPECT_EQ(list[2], (tParameterRow{126, -7}));
}

TEST_F(ParameterListTest, aPrintedListHasOneLinePerRowAtNineAndAHalfCentimetres)
{
    tParameterList list{};
    list[0] = {124, 90};
    list[1] = {125, 0};
    // Row 2 is empty, so this row must not reach the paper.
    list[3] = {126, 5};
    {
        // The inner block destroys the printout before the PDF is read back.
        SetupPrintout printout;
        PrintHeader(printout.printer());
        PrintOnlyCRLF(printout.printer(), 2);
        PrintParameterList(printout.printer(), list);
        EXPECT_TRUE(printout.end());
    }
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("P124 = 90")));
    EXPECT_TRUE(text.contains(QStringLiteral("P125 = 0")));
    EXPECT_FALSE(text.contains(QStringLiteral("P126")));
    const QList<PdfWord> words = findWords(pdfWords(pdf), QStringLiteral("P124"));
    ASSERT_EQ(words.size(), 1);
    EXPECT_NEAR(words.first().xMin, 9.5, 0.8) << "from the printable area's edge";
}

} // namespace
