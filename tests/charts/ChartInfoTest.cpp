// The chart information reader and the display texts of the trigger codes.
#include "charts/ChartInfo.h"

#include "ChartsFixture.h"
#include "common/Texts.h"
#include "tests/support/TestFiles.h"

namespace {

using ChartInfoTest = ChartsTest;

// Three fields are filled beforehand with "kept", so a field the reader must not touch can be told
// from one it sets to empty.
TEST_F(ChartInfoTest, theReaderTakesEachKeyWhereverItStandsUpToThePoints)
{
    uChartInfo.strNumberOfPoints = QStringLiteral("kept");
    uChartInfo.strUnit = QStringLiteral("kept");
    uChartInfo.strContent = QStringLiteral("kept");
    const QString path = QStringLiteral(CHARTS_TEST_DATA "/Reader.cht");
    ASSERT_TRUE(File_ReadChartInfo(path));
    EXPECT_EQ(uChartInfo.strFileName, path);
    EXPECT_EQ(uChartInfo.strDriveAddress, "07");
    EXPECT_EQ(uChartInfo.strNumberOfParameters, "02");
    EXPECT_EQ(uChartInfo.strPXXX1, "005");
    EXPECT_EQ(uChartInfo.strPXXX2, "012") << "a key anywhere in the line";
    EXPECT_EQ(uChartInfo.strNumberOfPoints, "kept") << "keys have their exact case";
    EXPECT_EQ(uChartInfo.strUnit, "kept") << "a comment line";
    EXPECT_EQ(uChartInfo.strEvent, "P012-DI3=1") << "everything after the first =";
    EXPECT_EQ(uChartInfo.strTriggerMode, "Event");
    EXPECT_EQ(uChartInfo.strScanTime, "250");
    EXPECT_EQ(uChartInfo.strContent, "kept") << "nothing after [TIME/CONTENT]";
}

// A line feeds one field only, even when its value contains another key. The value runs to the end
// of the line without the CR.
TEST_F(ChartInfoTest, aLineGoesToTheFirstKeyOfTheRecordsOrder)
{
    const QString path = project + "/Keys.cht";
    // CR LF, as the program writes; "Event=" comes before "PXXX=" and "Content=".
    writeTestFile(
        path, "[INFO]\r\nEvent=PXXX=Content\r\nTrigger Mode=Event\r\nEnd Time=10:00:00\r\n");
    // Filled beforehand so that a line wrongly passed on to a later key would show as a changed
    // value.
    uChartInfo.strPXXX = QStringLiteral("005");
    uChartInfo.strContent = QStringLiteral("3");
    ASSERT_TRUE(File_ReadChartInfo(path));
    EXPECT_EQ(uChartInfo.strEvent, "PXXX=Content");
    EXPECT_EQ(uChartInfo.strPXXX, "005");
    EXPECT_EQ(uChartInfo.strContent, "3");
    EXPECT_EQ(uChartInfo.strTriggerMode, "Event");
    EXPECT_EQ(uChartInfo.strEndTime, "10:00:00");
    // The file has no such line, so the field stays empty. It has no [TIME/CONTENT] heading
    // either, and the reader still succeeds.
    EXPECT_EQ(uChartInfo.strStartTime, "");

    EXPECT_FALSE(File_ReadChartInfo(project + "/Missing.cht"));
    EXPECT_EQ(uChartInfo.strEvent, "PXXX=Content") << "a file that cannot be read changes nothing";
}

// A code that differs only in case, or is empty, gives an empty text rather than an error or the
// code itself.
TEST_F(ChartInfoTest, codesShowAsTextsOfTheLanguageComparedExactly)
{
    const struct
    {
        // The expected texts show the numbering: 0 is Portuguese, 1000 English and 2000 Spanish.
        int language;
        const char *code;
        const char *text;
    } events[] = {
        {1000, "RUN", "Inverter is enabled (RUN)"},
        {1000, "run", ""},
        {1000, "", ""},
        {1000, "P012-DI3=1", "P012 - DI3 = 1"},
        {1000, "P012-DI8=0", "P012 - DI8 = 0"},
        {1000, "PXXX>=Content", "<PXXX> >= Content"},
        {1000, "PXXX<=Content", "<PXXX> <= Content"},
        {0, "SUB", "Tensão de alimentação muito baixa para a operação do inversor (Subtensão)"},
        {2000, "READY", "Convertidor está LISTO para ser habilitado"},
    };
    for (const auto &e : events) {
        // The language is a global read at the time of the conversion, so it must be set before
        // each call.
        gintLanguage = e.language;
        EXPECT_EQ(Convert_EventToText(QString::fromUtf8(e.code)), QString::fromUtf8(e.text))
            << e.code;
    }
    gintLanguage = 1000;
    EXPECT_EQ(Convert_TriggerModeToText("Event"), "Event");
    EXPECT_EQ(Convert_TriggerModeToText("Manual"), "Manual");
    EXPECT_EQ(Convert_TriggerModeToText("manual"), "");
    gintLanguage = 0;
    EXPECT_EQ(Convert_TriggerModeToText("Event"), "Evento");
    // The language is still 0 here, so this checks that no event index lacks its Portuguese text.
    for (int index = 0; index < kEventCount; ++index)
        EXPECT_FALSE(eventText(index).isEmpty()) << index;
}

} // namespace
