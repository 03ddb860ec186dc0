/*
 * Checks the conversion between a drive's 16-bit integers and the text a user reads or types, in
 * both directions and with a decimal point as well as a comma. The converter keeps its last text
 * and number and the contents of P208, P210 and P529 beyond the life of a single object, so
 * results depend on what was called before. The tests therefore set the locale and hand over the
 * contents ahead of each conversion in the tables, and read the result back afterwards.
 */
#include "LinkFixture.h"

namespace {

using Conversions = LinkTest;

struct Contents
{
    int p208 = 0;
    int p210 = 0;
    int p529 = 0;
};

// Hands over the zeros as well: the contents stay from case to case, and a value left from the one
// before would scale the next.
void handOver(PellorClass &link, const Contents &contents)
{
    link.WriteP208Content(contents.p208);
    link.WriteP210Content(contents.p210);
    link.WriteP529Content(contents.p529);
}

QString withComma(QString text)
{
    return text.replace(u'.', u',');
}

TEST_F(Conversions, aDriveIntegerBecomesTheUsersTextInEitherLocale)
{
    struct Case
    {
        int unit;
        double value;
        const char *text; // with a point; a comma locale shows a comma
        Contents contents = {};
    };
    // Units 67 and 68 scale by P208, with 8191 standing for the full speed: 4096 x 1800 / 8191 =
    // 900.1. Unit 73 takes its number of decimals from P210, so 1234 with 2 gives 12.34, and unit
    // 74 takes it from P529.
    const Case cases[] = {
        {1, 123, "12"},
        {2, 123, "12.3"},
        {2, -5, "-0.5"},
        {6, 123, "12.30000"},
        {7, 65535, "65535"},
        {8, 5, "5.0"},
        {13, 1234, "1"},
        {16, 1234, "1.234"},
        {20, 1234, "12.3"},
        {25, 1234, "123"},
        {32, 6000, "60.0"},
        {39, 150, "1.50"},
        {44, 16383, "100.0"},
        {44, 100, "0.6"}, // Int(6.10...) / 10
        {44, -100, "-0.7"}, // Int rounds down
        {50, 75, "7.5"},
        {55, 25, "3"}, // 2.5 rounds away from zero
        {55, -25, "-3"},
        {61, 100, "6"},
        {62, 105, "6.3"},
        {67, 8191, "1800", {1800}},
        {68, 4096, "900.1", {1800}},
        {67, 8191, "0", {0}},
        {73, 1234, "1234", {0, 0}},
        {73, 1234, "12.34", {0, 2}},
        {73, 1234, "1.234", {0, 3}},
        {74, 1234, "123.4", {0, 9, 1}},
        {75, 5, "00000101"},
        {75, 5.5, "00000110"}, // a half goes to the even neighbour
        {75, 4.5, "00000100"},
        {75, -1, "11111111"},
        {76, 248, "11111"},
        {76, 8, "00001"},
    };
    PellorClass link;
    for (const QLocale &locale : {kPointLocale, kCommaLocale}) {
        QLocale::setDefault(locale);
        for (const Case &c : cases) {
            handOver(link, c.contents);
            const QString expected = locale == kCommaLocale ? withComma(c.text) : c.text;
            link.ConverteBinarioParaNotacaoUsuarioString(c.unit, c.value);
            EXPECT_EQ(link.ReadstrValue(), expected) << c.unit << " " << c.value;
            // From unit 75 on the text is a row of bits, and "00000101" read as a decimal number
            // would be 101 and not 5.
            if (c.unit < 75) {
                EXPECT_DOUBLE_EQ(link.ReaddblValue(), QString(c.text).toDouble()) << c.unit;
            }
        }
    }
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(Conversions, theUsersTextBecomesTheDriveIntegerInEitherLocale)
{
    struct Case
    {
        int unit;
        const char *text; // with a point; a comma locale is given a comma
        double value;
        Contents contents = {};
    };
    // Negative input ends up as its unsigned 16-bit form, so -1 gives 65535. In the last case
    // -4000 in tenths would be -40000, which does not fit, and the result is 0.
    const Case cases[] = {
        {2, "12.3", 123}, {7, "-1", 65535}, {7, "-32768", 32768}, {13, "1.5", 1500},
        {43, "100", 16383}, {61, "6", 100},
        {67, "900", 4095.5, {1800}}, // rounded only when written
        {73, "12.34", 1234, {0, 2}},
        {73, "5", 5, {0, 9}}, // no scale for an unknown number of decimals
        {74, "1.5", 15, {0, 0, 1}}, {75, "101", 101}, {2, "", 0},
        {67, "900", 0, {0}}, // no rated speed: no drive integer, and no fault
        {2, "-4000", 0}, // no 16-bit integer
    };
    PellorClass link;
    for (const QLocale &locale : {kPointLocale, kCommaLocale}) {
        QLocale::setDefault(locale);
        for (const Case &c : cases) {
            handOver(link, c.contents);
            // Leaves 999 as both the text and the number. A result of 0 is then a real result, and
            // the text can be seen to stay untouched.
            link.ConverteBinarioParaNotacaoUsuarioString(7, 999); // something else kept
            const QString text = locale == kCommaLocale ? withComma(c.text) : c.text;
            link.ConverteNotacaoUsuarioStringParaBinario(c.unit, text);
            EXPECT_DOUBLE_EQ(link.ReaddblValue(), c.value) << c.unit << " " << c.text;
            EXPECT_EQ(link.ReadstrValue(), "999") << "the kept text stays";
        }
    }
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(Conversions, anUnknownUnitShowsItsMessageAndGivesNoTextOrAnUnscaledNumber)
{
    PellorClass link;
    // Stores a valid text first, so the empty text after the unknown unit shows that the old one
    // was cleared.
    link.ConverteBinarioParaNotacaoUsuarioString(7, 42);
    link.ConverteBinarioParaNotacaoUsuarioString(0, 42);
    EXPECT_EQ(link.ReadstrValue(), "");
    EXPECT_EQ(link.ReaddblValue(), 42) << "a text that is no number leaves the number alone";

    // No scale is applied, but the 16-bit form still is: 65536 - 5 = 65531.
    link.ConverteNotacaoUsuarioStringParaBinario(0, "-5");
    EXPECT_EQ(link.ReaddblValue(), 65531);
    link.ConverteNotacaoUsuarioStringParaBinario(77, "5");
    EXPECT_EQ(link.ReaddblValue(), 5);

    EXPECT_EQ(boxes.texts(),
        (QStringList{"Error in Convert_DoubleToUserNotationString sub procedure",
            "Error in Convert_UserNotationStringToDouble function procedure",
            "Error in Convert_UserNotationStringToDouble function procedure"}));
    for (const auto &box : boxes.boxes()) {
        EXPECT_EQ(box.style & 0xFF, 48);
        EXPECT_EQ(box.helpContext, 152);
    }
}

TEST_F(Conversions, theKeptValueAndTheContentsOutliveTheObjectThatSetThem)
{
    {
        PellorClass first;
        first.WriteP208Content(1800);
        first.WriteP210Content(2);
        first.ConverteBinarioParaNotacaoUsuarioString(2, 123);
    }
    // A new object with nothing handed to it: the text, the number and the contents all come from
    // the one destroyed above. The number kept is the user's 12.3, no longer the drive's 123.
    PellorClass second;
    EXPECT_EQ(second.ReadstrValue(), "12.3");
    EXPECT_DOUBLE_EQ(second.ReaddblValue(), 12.3);
    second.ConverteBinarioParaNotacaoUsuarioString(67, 8191);
    EXPECT_EQ(second.ReadstrValue(), "1800");
    second.ConverteBinarioParaNotacaoUsuarioString(73, 1234);
    EXPECT_EQ(second.ReadstrValue(), "12.34");
}

} // namespace
