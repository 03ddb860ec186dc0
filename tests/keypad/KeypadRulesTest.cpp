// The keypads' rules without a window: which parameter a box names and Up and Down reach,
// how footnotes join, how the content keys step, and the soft-starter's words and texts.
#include "drivecomm/ParameterTable.h"
#include "keypad/windows/ParameterBrowsing.h"
#include "keypad/windows/ServoRules.h"
#include "keypad/windows/SoftStarterRules.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A table on the heap (it is about 190 KB) holding the given parameters.
std::unique_ptr<tParameter> tableWith(std::initializer_list<int> present)
{
    // The tests count on a fresh table having no parameter present, so just the numbers passed in
    // are found. An empty list gives the table of a drive with nothing to browse.
    auto table = std::make_unique<tParameter>();
    // The numbers index the flags directly and are not checked here, so pass only numbers the
    // table has room for.
    for (int n : present)
        table->blnExists[std::size_t(n)] = true;
    return table;
}

TEST(KeypadRules, aBoxNamesAParameterOnlyByAWholeNumberFrom0To999)
{
    // The text is read as decimal in spite of its leading zero: "072" is 72, where an octal
    // reading would give 58.
    EXPECT_EQ(parameterNumber(QStringLiteral("072")), 72);
    EXPECT_EQ(parameterNumber(QStringLiteral(" 5 ")), 5);
    EXPECT_EQ(parameterNumber(QStringLiteral("999")), 999);
    // An empty box must give no parameter, not 0, because 0 is a real number here. 1000 is the
    // first value past the upper end.
    for (const char *text : {"", "-1", "1000", "1.5", "abc", "-"})
        EXPECT_FALSE(parameterNumber(QString::fromLatin1(text))) << text;
}

TEST(KeypadRules, upAndDownWrapAroundAndGiveUpAfterOnePass)
{
    const auto table = tableWith({0, 72, 85});
    const auto exists = [&table](int n) { return table->blnExists[std::size_t(n)]; };
    // Up from 999 wraps to 0, which is present, so the search ends there.
    EXPECT_EQ(nextParameter(999, Browse::Up, exists), 0);
    // Down from 0 wraps to 999 and falls through the absent numbers to 85.
    EXPECT_EQ(nextParameter(0, Browse::Down, exists), 85);
    EXPECT_EQ(nextParameter(72, Browse::Up, exists), 85);
    EXPECT_EQ(nextParameter(72, Browse::Down, exists), 0);
    // The start itself is the last candidate of the pass, so a table holding just 72 leads back to
    // 72 instead of to nothing.
    const auto onlyOne = tableWith({72});
    EXPECT_EQ(nextParameter(
                  72, Browse::Up, [&onlyOne](int n) { return onlyOne->blnExists[std::size_t(n)]; }),
        72);
    // With nothing present the search has to end after one round, or the key would hang the
    // window.
    EXPECT_FALSE(nextParameter(72, Browse::Up, [](int) { return false; }));
    // The result is optional: 0 is a found parameter and differs from the empty result of an empty
    // table.
    EXPECT_EQ(lowestParameter(*table), 0);
    EXPECT_FALSE(lowestParameter(*tableWith({})));
}

TEST(KeypadRules, theSoftStarterJoinsItsFootnotesTheServoStartsEachAfterTheFirstOnANewLine)
{
    auto table = tableWith({});
    footnote(*table, 1) = QStringLiteral("(1)=one");
    footnote(*table, 2) = QStringLiteral("(2)=two");
    footnote(*table, 5) = QStringLiteral("(5)=five");
    // Filled so that the last check fails to find it because of its number and not because the
    // text is missing.
    footnote(*table, 9) = QStringLiteral("(9)=nine");
    EXPECT_EQ(markedFootnotes(*table, QStringLiteral("(2)(5)"), FootnoteLines::Joined),
        QStringLiteral("(2)=two\n(5)=five"));
    // In this mode the break stands before every footnote but (1), even when nothing precedes it,
    // hence the leading line break.
    EXPECT_EQ(markedFootnotes(*table, QStringLiteral("(2)(5)"), FootnoteLines::AfterFirstLine),
        QStringLiteral("\n(2)=two\n(5)=five"));
    // The footnotes come out in the order of their numbers, not of the marks: "(5)(1)" still
    // starts with (1).
    EXPECT_EQ(markedFootnotes(*table, QStringLiteral("(5)(1)"), FootnoteLines::AfterFirstLine),
        QStringLiteral("(1)=one\n(5)=five"));
    EXPECT_EQ(markedFootnotes(*table, QStringLiteral("(9)"), FootnoteLines::Joined), QString())
        << "only (1) to (8) are looked for";
}

TEST(KeypadRules, theContentKeysStepWithinTheLimits)
{
    // Contents are read and written in the default locale, so it is fixed here to make the point
    // the decimal sign.
    QLocale::setDefault(QLocale::c());
    struct Case
    {
        const char *content;
        float step, minimum, maximum;
        Browse direction;
        ZeroMaximum zero;
        const char *expected; // nullptr: at a limit
    };
    // MeansNoLimit lifts a maximum of 0 only: 5000 may go to 5001, but 100 still stops at a
    // maximum of 100, and a minimum of 0 still holds. The 0.1f row checks that the binary rounding
    // of the step does not show in the text.
    const Case cases[] = {
        {"99", 1, 0, 100, Browse::Up, ZeroMaximum::IsLimit, "100"},
        {"100", 1, 0, 100, Browse::Up, ZeroMaximum::IsLimit, nullptr},
        {"100", 1, 0, 100, Browse::Up, ZeroMaximum::MeansNoLimit, nullptr},
        {"5000", 1, 0, 0, Browse::Up, ZeroMaximum::MeansNoLimit, "5001"},
        {"0", 1, 0, 0, Browse::Up, ZeroMaximum::IsLimit, nullptr},
        {"0", 1, 0, 100, Browse::Down, ZeroMaximum::MeansNoLimit, nullptr},
        {"0.5", 0.1f, 0, 2, Browse::Up, ZeroMaximum::IsLimit, "0.6"},
        {"-3", 1, -5, 5, Browse::Down, ZeroMaximum::IsLimit, "-4"},
        {"abc", 1, 0, 100, Browse::Up, ZeroMaximum::IsLimit, nullptr},
    };
    for (const Case &c : cases) {
        const auto stepped = steppedContent(
            QString::fromLatin1(c.content), c.step, c.minimum, c.maximum, c.direction, c.zero);
        if (c.expected)
            EXPECT_EQ(stepped, QString::fromLatin1(c.expected)) << c.content;
        else
            EXPECT_FALSE(stepped) << c.content;
    }
    // With the Brazilian locale the comma is both read and written: 0,5 plus 0.25 gives 0,75.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    EXPECT_EQ(steppedContent(QStringLiteral("0,5"), 0.25f, 0, 2, Browse::Up, ZeroMaximum::IsLimit),
        QStringLiteral("0,75"));
    // The default locale belongs to the whole process, so it is put back for the tests that run
    // after this one.
    QLocale::setDefault(QLocale::c());
}

TEST(KeypadRules, theServoFaultTextsDifferByModelWhereTheTableGivesTwo)
{
    EXPECT_NE(ybn::faultTextId(QStringLiteral("YBN-04"), 28),
        ybn::faultTextId(QStringLiteral("YBN-05"), 28));
    EXPECT_EQ(ybn::faultTextId(QStringLiteral("YBN-04"), 5),
        ybn::faultTextId(QStringLiteral("YBN-05"), 5));
    EXPECT_EQ(ybn::faultTextId(QStringLiteral("YBN-04"), 34),
        ybn::faultTextId(QStringLiteral("YBN-04"), 61));
    // An id of 0 stands for "no text", which callers must tell from a real id.
    for (int code : {3, 7, 9, 10, 13, 21, 24, 39, 41, 44, 49, 59, 60, 62})
        EXPECT_EQ(ybn::faultTextId(QStringLiteral("YBN-05"), code), 0) << code;
    EXPECT_FALSE(ybn::servoModel(QStringLiteral("ZRT-03")));
    EXPECT_FALSE(ybn::reference(QStringLiteral("YBN-04"), 3));
}

TEST(KeypadRules, softStarterModelsOutsideTheFamilyGetNoWordsAndNoTexts)
{
    EXPECT_FALSE(zrt::generalEnableOnWord(QStringLiteral("KVX-09")));
    EXPECT_FALSE(zrt::generalEnableOffWord(QStringLiteral("")));
    EXPECT_EQ(zrt::faultTextId(QStringLiteral("KVX-09"), 1), 0);
    EXPECT_EQ(zrt::serialErrorTextId(QStringLiteral("YBN-04"), 29), 0);
    EXPECT_EQ(zrt::faultTextId(QStringLiteral("ZRT-03"), 66), 0) << "a code of the other pair";
    EXPECT_NE(zrt::faultTextId(QStringLiteral("ZRT-05"), 66), 0);
    const auto table = tableWith({});
    // No parameter is present in this table, so there is no first one to give for either name.
    EXPECT_FALSE(zrt::firstParameter(QStringLiteral("ZRT-06"), *table));
    EXPECT_FALSE(zrt::firstParameter(QStringLiteral("YBN-04"), *table));
}

} // namespace
