// The four version-step rule sets on small parameter sets: (old contents) -> (new contents,
// status), one table per rule set.
#include "ConversionFixture.h"
#include "common/Records.h"
#include "conversion/ConversionLog.h"
#include "conversion/VersionStepRules.h"
#include "drivecomm/ParameterTable.h"

#include <vector>

namespace {

using RuleSet = void (*)(int, ParameterTexts &);

// What one parameter must look like after the rule set has run. Both its content and its status
// are compared, so an empty status demands that the rule set wrote none.
struct Expect
{
    int n;
    QString content;
    QString status; // "" for none
};

// One run of a rule set. The contents and factories are laid over the common sets, so a case names
// just the parameters that matter to it.
struct RuleCase
{
    const char *name;
    std::vector<std::pair<int, QString>> contents; // over the neutral set below
    std::vector<Expect> expected;
    std::vector<std::pair<int, QString>> factories = {}; // over the destination's defaults
};

// A set the rules leave alone where a case does not say otherwise.
const std::vector<std::pair<int, QString>> kNeutralContents{{151, "800"}, {153, "748"},
    {156, "22.0"}, {202, "0"}, {204, "0"}, {265, "0"}, {266, "0"}, {267, "3"}, {268, "6"},
    {269, "0"}, {270, "0"}, {275, "0"}, {276, "0"}, {277, "13"}, {278, "0"}, {279, "1"}, {280, "0"},
    {295, "10"}, {296, "1"}, {331, "2.0"}, {401, "20.0"}, {402, "1750"}, {403, "60"}, {404, "5"},
    {521, "0.344"}, {522, "0.000"}};

// The destination's defaults as the driver files give them.
std::vector<std::pair<int, QString>> defaults(bool towards24)
{
    // P521's default depends on the direction: 0.344 towards 2.4x and 0.043 otherwise, a factor of
    // 8 that matches the rescaling of its content. P404's default is a text and not a number, and
    // a rule that falls back to it must copy it as it stands.
    return {{132, "10"}, {265, "0"}, {266, "0"}, {267, "3"}, {268, "6"}, {269, "0"}, {270, "0"},
        {279, "1"}, {280, "0"}, {283, "0.0"}, {284, "0.0"}, {285, "0.0"}, {286, "0.0"},
        {331, "2.0"}, {404, "According to model"}, {521, towards24 ? "0.344" : "0.043"},
        {522, "0.000"}};
}

// Runs the rule sets on a drive at address 1. A project is opened for each test, because the tests
// read the conversion log afterwards.
class RuleSets : public ConversionTest
{
protected:
    void SetUp() override
    {
        ConversionTest::SetUp();
        openProject(QStringLiteral("Rules"));
        setTestDrive(1, QStringLiteral("KVX-09"), QStringLiteral("2.60"));
    }

    // Runs each case from a clean table, in layers where the later one wins: defaults, neutral
    // contents, the case's contents, the case's factories. It compares the listed parameters only,
    // so a change to any other parameter goes unnoticed unless the case names it.
    void check(RuleSet rules, bool towards24, const std::vector<RuleCase> &cases)
    {
        for (const RuleCase &c : cases) {
            SCOPED_TRACE(c.name);
            Reset_guParameter_OneAddress(1);
            for (const auto &[n, factory] : defaults(towards24))
                setParameter(1, n, QString(), factory);
            // Written straight into strContent, so that the factory values set by the loop above
            // stay in place.
            for (const auto &[n, content] : kNeutralContents)
                guParameter[1].strContent[std::size_t(n)] = content;
            for (const auto &[n, content] : c.contents)
                guParameter[1].strContent[std::size_t(n)] = content;
            for (const auto &[n, factory] : c.factories)
                guParameter[1].strFactory[std::size_t(n)] = factory;
            // New for each case; a status left from the case before would hide a missing one here.
            ParameterTexts statuses;
            rules(1, statuses);
            for (const Expect &e : c.expected) {
                EXPECT_EQ(guParameter[1].strContent[std::size_t(e.n)], e.content) << "P" << e.n;
                EXPECT_EQ(statuses[std::size_t(e.n)], e.status) << "status of P" << e.n;
            }
        }
        // Checked once after all cases: falling back to a default or finding an invalid value must
        // not open a message box. The texts are joined so that a failure shows which box came up.
        EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join(u'|').toStdString();
    }
};

const QString C = ConversionStatus::Corrected;
const QString D = ConversionStatus::Default;
const QString I = ConversionStatus::Invalid;
const QString M = ConversionStatus::Missing;

// P521 is divided by 8: 16 gives 2.000, while 64 gives 8.000, which is above 7.999 and falls back
// to 0.043. If the default is no number either, the result is invalid. A rated speed that must be
// replaced is 1750, or 1458 at 50 Hz (1750 x 50 / 60). The limit of 7200 holds with P202 at 3 but
// not at 2.
TEST_F(RuleSets, from24To26)
{
    // The cases for P151 and P153 come in pairs around the limits of the class in P296: with class
    // 0, 338 becomes 400 and 339 stays. An unknown class makes P296 and both levels invalid, since
    // there is no limit to judge them by.
    check(&UpdateParameterContentKVX09v24xv26x, false,
        {
            {"PID integral gain rescaled", {{521, "16"}}, {{521, "2.000", C}}},
            {"rescaled gain above 7.999", {{521, "64"}}, {{521, "0.043", D}}},
            {"empty gain", {{521, ""}}, {{521, "0.043", D}}},
            {"gain and default no number", {{521, "abc"}}, {{521, "-", I}}, {{521, "-"}}},
            {"new overspeed level", {{132, "55"}}, {{132, "10", D}}},
            {"220 V class below its threshold", {{296, "0"}, {151, "338"}},
                {{151, "400", D}, {296, "0", ""}}},
            {"220 V class at its threshold", {{296, "0"}, {151, "339"}}, {{151, "339", ""}}},
            {"575 V class above 1000", {{296, "6"}, {151, "1001"}}, {{151, "1000", D}}},
            {"690 V class kept", {{296, "8"}, {151, "1100"}}, {{151, "1100", ""}}},
            {"690 V class below", {{296, "8"}, {151, "1062"}}, {{151, "1200", D}}},
            {"regulation level no number", {{296, "1"}, {151, "abc"}}, {{151, "800", D}}},
            {"braking level below", {{296, "0"}, {153, "300"}}, {{153, "375", D}}},
            {"unknown voltage class", {{296, "9"}, {151, "500"}, {153, "500"}},
                {{296, "9", I}, {151, "500", I}, {153, "500", I}}},
            {"level beyond 32 bits", {{296, "1"}, {151, "1e12"}, {153, "100"}},
                {{151, "1e12", I}, {153, "618", D}}},
            {"load factory settings kept off", {{204, "0"}}, {{204, "0", ""}}},
            {"load factory settings", {{204, "1"}}, {{204, "0", C}}},
            {"PLC output renumbered", {{275, "28"}, {278, "28"}, {280, "28"}},
                {{275, "29", C}, {278, "28", ""}, {280, "29", C}}},
            {"relay delays new", {{283, "5.0"}}, {{283, "0.0", D}, {286, "0.0", D}}},
            {"control type by 50 Hz", {{202, ""}, {403, "50"}}, {{202, "1", D}}},
            {"control type by 60 Hz", {{202, "x"}, {403, "60"}}, {{202, "0", D}}},
            {"control type other frequency", {{202, ""}, {403, "55"}}, {{202, "0", D}}},
            {"rated speed by 50 Hz", {{402, ""}, {403, "50"}}, {{402, "1458", D}}},
            {"vector speed limit", {{202, "3"}, {402, "7201"}}, {{402, "1750", D}}},
            {"vector speed limit at 50 Hz", {{202, "3"}, {402, "7201"}, {403, "50"}},
                {{402, "1458", D}}},
            {"V/F speed limit", {{202, "2"}, {402, "7201"}}, {{402, "7201", ""}}},
            // 40000 does not fit 16 bits: the rule set goes on to P404 and P522.
            {"speed above 16 bits", {{402, "40000"}, {404, "41"}, {522, "3.6"}},
                {{402, "1750", D}, {404, "9", C}, {522, "0.000", D}}},
            {"motor power code mapped", {{404, "41"}}, {{404, "9", C}}},
            {"motor power code without pair", {{404, "46"}}, {{404, "46", ""}}},
            {"small motor power code", {{404, "8"}}, {{404, "8", ""}}},
            {"differential gain too high", {{522, "3.5"}}, {{522, "0.000", D}}},
            {"differential gain at its limit", {{522, "3.499"}}, {{522, "3.499", ""}}},
            {"differential gain no number", {{522, "x"}}, {{522, "0.000", D}}},
            {"differential gain, default no number", {{522, "x"}}, {{522, "-", I}}, {{522, "-"}}},
        });
    const QStringList log = logMessages(conversionLogPath());
    // Stops here on an empty log, because first() needs an element.
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.first(), QStringLiteral("Updating parameters content: v2.4x -> v2.6x"));
}

// The smallest rule set: of these cases, only an empty P202 and a P204 other than 0 lead to a
// change. The last case takes values that the step from 2.4x to 2.6x would rewrite and expects
// them untouched.
TEST_F(RuleSets, from26To31)
{
    check(&UpdateParameterContentKVX09v26xv31x, false,
        {
            {"control type by 50 Hz", {{202, ""}, {403, "50"}}, {{202, "1", D}}},
            {"control type kept", {{202, "3"}}, {{202, "3", ""}}},
            {"load factory settings", {{204, "2"}}, {{204, "0", C}}},
            {"nothing else", {{521, "16"}, {132, "55"}}, {{521, "16", ""}, {132, "55", ""}}},
        });
    // value(0) yields an empty string for an empty log, so a missing entry fails the comparison
    // and needs no check beforehand.
    EXPECT_EQ(logMessages(conversionLogPath()).value(0),
        QStringLiteral("Updating parameters content: v2.6x -> v3.1x"));
}

TEST_F(RuleSets, from31To26)
{
    // Code 82 has no current in the table; it is kept, but the currents become 0. A code that is
    // no number is first set to 0, and P401 is then judged by that new code, so P295 has to be
    // settled before the currents.
    check(&UpdateParameterContentKVX09v31xv26x, false,
        {
            {"currents above 1.3 x 3.6 A", {{295, "0"}, {401, "5"}, {156, "5"}},
                {{401, "3.6", D}, {156, "3.96", D}}},
            {"currents within 1.3 x 3.6 A", {{295, "0"}, {401, "4.5"}, {156, "4.5"}},
                {{401, "4.5", ""}, {156, "4.5", ""}}},
            {"currents at 1.3 x 4.2 A", {{295, "40"}, {401, "5.46"}, {156, "5.46"}},
                {{401, "5.46", ""}, {156, "5.46", ""}}},
            {"code outside the table", {{295, "82"}, {401, "1"}, {156, "1"}},
                {{295, "82", ""}, {401, "0", D}, {156, "0", D}}},
            {"code no number", {{295, "abc"}, {401, "5"}}, {{295, "0", D}, {401, "3.6", D}}},
            {"currents empty", {{295, "5"}, {401, ""}, {156, ""}},
                {{401, "9", D}, {156, "9.9", D}}},
            {"load factory settings", {{204, "6"}}, {{204, "0", C}}},
            {"control type by 50 Hz", {{202, ""}, {403, "50"}}, {{202, "1", D}}},
            {"voltage ramp too long", {{331, "25.0"}}, {{331, "2.0", D}}},
            {"voltage ramp at its limit", {{331, "10"}}, {{331, "10", ""}}},
            {"voltage ramp empty", {{331, ""}}, {{331, "2.0", D}}},
        });
    EXPECT_EQ(logMessages(conversionLogPath()).value(0),
        QStringLiteral("Updating parameters content: v3.1x -> v2.6x"));
}

// The way back multiplies P521 by 8: 0.043 gives 0.344, while 1.25 gives 10.000, above 9.999, and
// falls back to the default. Unlike the step up, an empty P202 becomes 0 and a replaced P402
// becomes 1750 even at 50 Hz. Parameters that 2.4x lacks keep their content and get the status M.
TEST_F(RuleSets, from26To24)
{
    // The same old code can end differently by parameter: 28 becomes 0 as a correction in P275,
    // but the default 1 in P279. The motor power codes are no plain reversal in a chain: 45 maps
    // to 36, yet 36 itself has no pair and takes the default text.
    check(&UpdateParameterContentKVX09v26xv24x, true,
        {
            {"PID integral gain rescaled", {{521, "0.043"}}, {{521, "0.344", C}}},
            {"rescaled gain above 9.999", {{521, "1.25"}}, {{521, "0.344", D}}},
            {"overspeed level gone", {{132, "50"}}, {{132, "50", M}}},
            {"relay timer inputs", {{265, "22"}, {266, "21"}, {267, "20"}},
                {{265, "0", D}, {266, "0", D}, {267, "20", ""}}},
            {"DI8 user set 2", {{270, "20"}}, {{270, "0", C}}},
            {"DI8 relay timer", {{270, "21"}}, {{270, "0", D}}},
            {"timer and PLC outputs", {{275, "28"}, {276, "29"}, {277, "5"}},
                {{275, "0", C}, {276, "28", C}, {277, "5", ""}}},
            {"RL3 and RL4 outputs", {{279, "28"}, {280, "29"}}, {{279, "1", D}, {280, "28", C}}},
            {"relay delays gone", {{283, "5.0"}}, {{283, "5.0", M}, {286, "", M}}},
            {"rated-current code beyond 2.4x", {{295, "70"}}, {{295, "0", D}}},
            {"rated-current code of 2.4x", {{295, "65"}}, {{295, "65", ""}}},
            {"rated-current code empty", {{295, ""}}, {{295, "0", D}}},
            {"control type without P403", {{202, ""}, {403, "50"}}, {{202, "0", D}}},
            {"rated speed empty", {{402, ""}}, {{402, "1750", D}}},
            {"vector speed limit", {{202, "3"}, {402, "7201"}, {403, "50"}}, {{402, "1750", D}}},
            {"V/F speed limit", {{202, "2"}, {402, "7201"}}, {{402, "7201", ""}}},
            {"motor power code mapped back", {{404, "9"}}, {{404, "41", C}}},
            {"motor power code 45 maps to 36", {{404, "45"}}, {{404, "36", C}}},
            {"motor power code without pair", {{404, "36"}}, {{404, "According to model", D}}},
            {"small motor power code", {{404, "8"}}, {{404, "8", ""}}},
        });
    EXPECT_EQ(logMessages(conversionLogPath()).value(0),
        QStringLiteral("Updating parameters content: v2.6x -> v2.4x"));
}

// A status written before the rule set stays unless the rule set writes that parameter.
TEST_F(RuleSets, keepEarlierStatusesOfParametersTheyDoNotTouch)
{
    // The neutral set holds P204 at 0, the value this rule set leaves alone, so it has no reason
    // to write the status set below.
    for (const auto &[n, content] : kNeutralContents)
        setParameter(1, n, content);
    ParameterTexts statuses;
    // P204 is one the rule set can write and P100 one it does not handle; the earlier status has
    // to survive in both.
    statuses[204] = C;
    statuses[100] = ConversionStatus::NotUpdated;
    UpdateParameterContentKVX09v26xv31x(1, statuses);
    EXPECT_EQ(statuses[204], C);
    EXPECT_EQ(statuses[100], ConversionStatus::NotUpdated);
}

// Computed values take the user's decimal separator.
TEST_F(RuleSets, writeComputedValuesWithTheUsersDecimalComma)
{
    // Set before the rule set runs, because the separator is chosen when the result is written. 16
    // / 8 is then stored as "2,000", with its three decimals.
    QLocale::setDefault(kCommaLocale);
    setParameter(1, 521, QStringLiteral("16"), QStringLiteral("0,043"));
    ParameterTexts statuses;
    UpdateParameterContentKVX09v24xv26x(1, statuses);
    EXPECT_EQ(guParameter[1].strContent[521], QStringLiteral("2,000"));

    // Clears P521 and its default, so that the second rule set starts from the three values below.
    // The statuses are reused, as this test compares contents only.
    Reset_guParameter_OneAddress(1);
    setParameter(1, 295, QStringLiteral("0"));
    setParameter(1, 401, QStringLiteral("5"));
    setParameter(1, 156, QStringLiteral("5"));
    // 5 is above 1.3 x 3.6, so both currents are replaced. No factory values are set for them
    // here: 3,6 and 3,96 are worked out from the code in P295.
    UpdateParameterContentKVX09v31xv26x(1, statuses);
    EXPECT_EQ(guParameter[1].strContent[401], QStringLiteral("3,6"));
    EXPECT_EQ(guParameter[1].strContent[156], QStringLiteral("3,96"));
}

} // namespace
