/*
 * Pins down how numbers, addresses and versions turn into text and back, and how driver lines are
 * cut up. Many functions here follow the default QLocale, so the tests set it before each call and
 * the number tests run under both a point and a comma locale. Expected texts are written with a
 * point and passed through local(), which reads the default locale at that moment. The fixture
 * puts the C locale back afterwards.
 */
#include "common/Formatting.h"

#include "CommonFixture.h"

#include <array>
#include <vector>

namespace {

class Formatting : public CommonTest
{
};

// A text written with "." as the separator, in the notation of the locale under test.
QString local(const char *text)
{
    // Every point is replaced, so "1.2.3" becomes "1,2,3" under the comma locale and stays a text
    // with too many separators.
    return QString(text).replace('.', QLocale().decimalPoint());
}

TEST_F(Formatting, theNumericTestAcceptsPlainNumbersInTheUsersNotationOnly)
{
    const char *numeric[] = {"0", "12", "-5", "+5", " 7 ", "1.5", "-1.5", ".5", "5.", "1E5",
        "1.5e-3", "-2.5E+10", "007"};
    // These include digit grouping, currency signs, hexadecimal forms and an exponent without
    // digits. "1e999" is well formed but exceeds the range of a double, so it is refused as well.
    const char *notNumeric[] = {"", " ", "-", ".", "-.", "1.2.3", "1,234.5", "&H10", "$5", "5$",
        "1e", "e5", "1 000", "abc", "1-", "--1", "1e999", "0x1A", "½"};
    for (const QLocale &locale : {kPointLocale, kCommaLocale}) {
        QLocale::setDefault(locale);
        for (const char *text : numeric) {
            EXPECT_TRUE(isNumeric(local(text))) << text << " in " << qPrintable(locale.name());
            EXPECT_TRUE(parseNumber(local(text)).has_value());
        }
        for (const char *text : notNumeric)
            EXPECT_FALSE(isNumeric(local(text))) << text << " in " << qPrintable(locale.name());
        // The optional is dereferenced without a check, which is only defined when the text
        // parses; both texts are in the accepted list above.
        EXPECT_DOUBLE_EQ(*parseNumber(local("-1.5e-3")), -0.0015);
        EXPECT_DOUBLE_EQ(*parseNumber(local(".5")), 0.5);
    }
    // The other locale's separator is not a number.
    QLocale::setDefault(kPointLocale);
    EXPECT_FALSE(isNumeric("1,5"));
    QLocale::setDefault(kCommaLocale);
    EXPECT_FALSE(isNumeric("1.5"));
    EXPECT_DOUBLE_EQ(*parseNumber("1,5"), 1.5);
}

TEST_F(Formatting, fixedDecimalsRoundHalvesAwayFromZeroOnTheDecimalValue)
{
    struct Case
    {
        double value;
        const char *pattern;
        const char *expected; // with "." for the separator
    };
    // Rounding works on the decimal digits, not on the stored binary value: 1.005 is held slightly
    // below itself, and plain binary rounding to two places would give 1.00. Before the point each
    // 0 forces a digit and # does not, so 1.5 under "000.00" gives "001.50" and 0.5 under "#.##"
    // gives ".50". After the point # pads just as 0 does.
    const Case cases[] = {
        {2.675, "#####0.00", "2.68"}, // the binary value lies just below 2.675
        {1.005, "#####0.00", "1.01"},
        {0.125, "#####0.00", "0.13"},
        {-0.125, "#####0.00", "-0.13"},
        {2.5, "#####0", "3"},
        {-2.5, "#####0", "-3"},
        {3.5, "#####0", "4"}, // not to even
        {0.05, "#####0.0", "0.1"},
        {10, "#####0.0", "10.0"},
        {-0.001, "#####0.00", "0.00"}, // no minus zero
        {0, "#####0.000", "0.000"},
        {123456789.5, "#####0", "123456790"}, // no thousands separator
        {9.999, "0.00", "10.00"},
        {1.5, "000.00", "001.50"},
        {0.5, "#.##", ".50"},
        {1e-7, "#####0.00000", "0.00000"},
        {65535, "#####0", "65535"},
        {1234.5678, "#####0.000", "1234.568"},
    };
    for (const QLocale &locale : {kPointLocale, kCommaLocale}) {
        QLocale::setDefault(locale);
        for (const Case &c : cases) {
            EXPECT_EQ(formatPattern(c.value, c.pattern), local(c.expected))
                << c.value << " " << c.pattern << " in " << qPrintable(locale.name());
        }
        // formatDecimals takes the number of places instead of a pattern and rounds the same way.
        // With no places it writes no separator, whereas a pattern that ends in a point keeps it.
        EXPECT_EQ(formatDecimals(2.345, 2), local("2.35"));
        EXPECT_EQ(formatDecimals(-7, 0), "-7");
        EXPECT_EQ(formatPattern(5, "0."), local("5."));
    }
}

TEST_F(Formatting, addressesAndParameterNumbersHaveFixedWidths)
{
    EXPECT_EQ(FormatXX(0), "00");
    EXPECT_EQ(FormatXX(7), "07");
    EXPECT_EQ(FormatXX(30), "30");
    // The width is a minimum: longer numbers are written in full and never cut, so 123 stays "123"
    // and 1000 becomes "P1000".
    EXPECT_EQ(FormatXX(123), "123");
    EXPECT_EQ(FormatPXXX(5), "P005");
    EXPECT_EQ(FormatPXXX(999), "P999");
    EXPECT_EQ(FormatPXXX(1000), "P1000");
    EXPECT_EQ(FormatPXXXNew(5), "005");
    EXPECT_EQ(FormatXXX(72), "072");
    EXPECT_EQ(FormatStringVal("12", 6, " "), "    12");
    // An empty filler falls back to a space, and of a longer filler only the first character is
    // used. A text already past the width is returned whole.
    EXPECT_EQ(FormatStringVal("12", 6, ""), "    12");
    EXPECT_EQ(FormatStringVal("12", 6, "*#"), "****12");
    EXPECT_EQ(FormatStringVal("1234567", 6, " "), "1234567");
}

TEST_F(Formatting, firmwareVersionsAreWrittenWithAPointWhateverTheLocale)
{
    // Values from 110 to 119, and those in the tens of 130 and 140, take a letter and lose their
    // base: 112.05 - 110 gives "B2.05", 131.5 - 130 gives "D1.50" and 145 - 140 gives "E5.00".
    // Exactly 110 leaves the letter alone. The B range stops at 119, so 119.5 is written plainly,
    // as are 125 and 150. Zero, negative values and 1000 give an empty text.
    const std::pair<double, const char *> cases[] = {
        {2.6, "2.60"},
        {12.3, "12.30"},
        {112.05, "B2.05"},
        {131.5, "D1.50"},
        {145, "E5.00"},
        {110, "B"},
        {0, ""},
        {-1, ""},
        {125, "125.00"},
        {119, "B9.00"},
        {119.5, "119.50"},
        {150, "150.00"},
        {999.994, "999.99"},
        {1000, ""},
    };
    for (const QLocale &locale : {kPointLocale, kCommaLocale}) {
        QLocale::setDefault(locale);
        for (const auto &[value, expected] : cases)
            EXPECT_EQ(FormatFirmwareVersion(value), expected) << value;
    }
}

TEST_F(Formatting, theFirstSeparatorOfANumberTextBecomesTheLocales)
{
    QLocale::setDefault(kPointLocale);
    EXPECT_EQ(AtualizaPontoFlutuanteConformeLocalizacao("2,5"), "2.5");
    EXPECT_EQ(AtualizaPontoFlutuanteConformeLocalizacao("2.5"), "2.5");
    // Only the first separator is changed, whichever of the two it is: "1,234,5" keeps its second
    // comma.
    EXPECT_EQ(AtualizaPontoFlutuanteConformeLocalizacao("1,234,5"), "1.234,5");
    EXPECT_EQ(AtualizaPontoFlutuanteConformeLocalizacao("25"), "25");
    QLocale::setDefault(kCommaLocale);
    EXPECT_EQ(AtualizaPontoFlutuanteConformeLocalizacao("2.5"), "2,5");
    EXPECT_EQ(AtualizaPontoFlutuanteConformeLocalizacao("2,5"), "2,5");
    EXPECT_EQ(AtualizaPontoFlutuanteConformeLocalizacao("1.234.5"), "1,234.5");
}

TEST_F(Formatting, driverLinesAreTakenApartByTheirHashSeparators)
{
    const QString line = "#P000# abc #x#";
    // Separators are counted from 1, and the text between the two given ones is returned without
    // its outer spaces. Number 0 stands for the start of the text, so 0 to 1 yields what comes
    // before the first separator.
    EXPECT_EQ(ExtractStringFromString(line, 1, 2), "P000");
    EXPECT_EQ(ExtractStringFromString(line, 2, 3), "abc");
    EXPECT_EQ(ExtractStringFromString("lead # tail #", 0, 1), "lead");
    EXPECT_EQ(ExtractStringFromString(line, 3, 9), "") << "fewer separators than asked";
    EXPECT_EQ(CountCharacter(line, "#"), 4);
    EXPECT_EQ(CountCharacter(line, "##"), 0);
    EXPECT_EQ(CountCharacter("", "#"), 0);
    EXPECT_EQ(ExtractCharacter("KVX-09", "-"), "KVX09");
    EXPECT_EQ(ExtractCharacter("2.60", "."), "260");
    // Only the first occurrence is removed. The text to remove may be longer than one character,
    // as "(A)" is below, and an empty one removes nothing.
    EXPECT_EQ(ExtractCharacter("1.2.3", "."), "12.3");
    EXPECT_EQ(ExtractCharacter("KVX09", "-"), "KVX09");
    EXPECT_EQ(ExtractCharacter("DQV-(A)03", "(A)"), "DQV-03");
    EXPECT_EQ(ExtractCharacter("abc", ""), "abc");
}

TEST_F(Formatting, arraysAreFilledWithOneValueOverTheirFullBounds)
{
    std::array<std::array<int, 3>, 4> table{};
    ResetintArrayNRows2Cols(table, -1);
    for (const auto &row : table)
        for (int value : row)
            EXPECT_EQ(value, -1);

    // Each row is filled over its own length, so the rows need not be equally long.
    std::vector<std::vector<int>> ragged{{1}, {2, 3}};
    ResetintArrayNRows2Cols(ragged, 9);
    EXPECT_EQ(ragged, (std::vector<std::vector<int>>{{9}, {9, 9}}));

    QByteArray image(2048, 'x');
    ResetbytArray(image, 0xFF);
    // A QByteArray holds char, so the expected byte 0xFF needs the cast to compare as the same bit
    // pattern.
    EXPECT_EQ(image, QByteArray(2048, char(0xFF)));
    std::array<unsigned char, 4> bytes{1, 2, 3, 4};
    ResetbytArray(bytes, 0);
    EXPECT_EQ(bytes, (std::array<unsigned char, 4>{}));
}

} // namespace
