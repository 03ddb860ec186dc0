/*
 * Checks the conversion from a driver's unit name to its unit code, in which letter case is
 * ignored but the name must otherwise match in full. An unknown name gives 0 and one message box,
 * worded by gintLanguage and naming the parameter.
 */
#include "drivecomm/UnitNames.h"

#include "DriveCommFixture.h"
#include "common/Texts.h"

namespace {

using UnitNames = DriveCommTest;

TEST_F(UnitNames, namesMatchInAnyLetterCaseAndInFull)
{
    // Each family takes six codes in a row, F0 to F5: CurrentF0 is 1, so CurrentF5 is 6 and
    // DirectF0 is 7.
    const struct
    {
        const char *text;
        int code;
    } cases[]
        = {{"directf0", 7}, {"DIRECTF0", 7}, {"DirectF0", 7}, {"CurrentF0", 1}, {"CurrentF5", 6},
            {"13bitsrpmf5", 72}, {"13BitsRPMF0", 67}, {"PercentageF1", 44}, {"VoltageF3", 64},
            {"DependsOnP210", 73}, {"DependsOnP529", 74}, {"di1di8", 75}, {"RL1RL2RL3DO1DO2", 76}};
    for (const auto &c : cases)
        EXPECT_EQ(Convert_UnitStringToUnitInteger(QString::fromLatin1(c.text), 100), c.code)
            << c.text;
    EXPECT_TRUE(boxes.boxes().isEmpty());

    // Round trip over the whole code range: each code's own name must lead back to it.
    for (int code = 1; code <= kLastUnitCode; ++code)
        EXPECT_EQ(Convert_UnitStringToUnitInteger(unitName(code), 1), code) << code;
}

TEST_F(UnitNames, anUnknownNameGivesZeroAndNamesTheParameterInTheUsersLanguage)
{
    // The name is not trimmed, so a leading space makes DirectF0 unknown and shows up in the
    // message. The parameter number is padded to three digits, as in P005.
    const struct
    {
        int language;
        const char *unit;
        int parameter;
        const char *message;
    } cases[] = {
        {1000, "Amps", 5, "Error : driver with unknown unit Amps(P005)"},
        {1000, " DirectF0", 100, "Error : driver with unknown unit  DirectF0(P100)"},
        {1000, "DirectF6", 7, "Error : driver with unknown unit DirectF6(P007)"},
        {1000, "", 999, "Error : driver with unknown unit (P999)"},
        {0, "Amps", 5, "Erro : driver com unidade desconhecida Amps(P005)"},
        {2000, "Amps", 5, "Error : driver con unidad desconocida : Amps(P005)"},
    };
    for (const auto &c : cases) {
        gintLanguage = c.language;
        // Emptied for each row, so the size check below proves exactly one box per call and guards
        // the access to element 0.
        boxes.clear();
        EXPECT_EQ(Convert_UnitStringToUnitInteger(QString::fromLatin1(c.unit), c.parameter), 0);
        ASSERT_EQ(boxes.boxes().size(), 1);
        EXPECT_EQ(boxes.boxes()[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(boxes.boxes()[0].style, 16 | kHelp);
        EXPECT_EQ(boxes.boxes()[0].helpContext, 152);
    }
}

} // namespace
