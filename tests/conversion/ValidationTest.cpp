// The KVX-09 content rules by firmware version, as a table: the version, the other
// contents a rule reads, the parameter, the typed value and the verdict.
#include "ConversionFixture.h"
#include "conversion/ContentValidation.h"
#include "drivecomm/ParameterTable.h"

#include <memory>
#include <vector>

namespace {

struct ValidationCase
{
    const char *version;
    std::vector<std::pair<int, const char *>> contents; // over the neutral set below
    int n;
    const char *value;
    bool valid;
};

const std::vector<std::pair<int, const char *>> kNeutral{{133, "90"}, {134, "1800"}, {145, "1800"},
    {156, "4.0"}, {157, "3.2"}, {158, "1.8"}, {202, "0"}, {295, "0"}, {296, "1"}, {402, "1750"}};

// clang-format off
const ValidationCase kCases[] = {
    // Speeds within P133..P134.
    {"2.40", {}, 121, "90", true}, {"2.40", {}, 121, "89", false},
    {"2.40", {}, 128, "1800", true}, {"2.40", {}, 305, "1801", false},
    {"2.40", {}, 122, "0", true}, {"2.40", {}, 289, "1801", false},
    {"2.40", {}, 133, "1799", true}, {"2.40", {}, 133, "1800", false},
    {"2.40", {{133, "100"}}, 134, "101", true}, {"2.40", {{133, "100"}}, 134, "5950", true},
    {"2.40", {{133, "100"}}, 134, "100", false}, {"2.40", {{133, "100"}}, 134, "5951", false},
    {"2.40", {{133, "60"}}, 145, "89", false}, {"2.40", {{133, "60"}}, 145, "90", true},
    {"2.40", {{133, "120"}}, 145, "119", false}, {"2.40", {{133, "120"}}, 145, "120", true},
    {"2.40", {}, 145, "1801", false},
    {"2.40", {{145, "900"}}, 146, "90", true}, {"2.40", {{145, "900"}}, 146, "901", false},
    // Currents by the rated current (P295 "0": 3.6 A).
    {"2.40", {}, 156, "3.2", true}, {"2.40", {}, 156, "4.68", true},
    {"2.40", {}, 156, "4.7", false}, {"2.40", {}, 157, "1.8", true},
    {"2.40", {}, 157, "4.1", false}, {"2.40", {}, 158, "0.72", true},
    {"2.40", {}, 158, "0.7", false}, {"2.40", {}, 169, "6.48", true},
    {"2.40", {}, 169, "6.49", false}, {"2.40", {}, 290, "7.2", true},
    {"2.40", {}, 290, "7.3", false}, {"2.40", {}, 410, "4.5", true},
    {"2.40", {}, 410, "4.6", false},
    // Motor speed and frequency by the control type.
    {"2.40", {{202, "3"}}, 402, "7200", true}, {"2.40", {{202, "3"}}, 402, "7201", false},
    {"2.40", {{202, "2"}}, 402, "18000", true}, {"2.40", {{202, "2"}}, 402, "18001", false},
    {"2.40", {{202, "4"}}, 403, "29", false}, {"2.40", {{202, "4"}}, 403, "30", true},
    {"2.40", {{202, "4"}}, 403, "120", true}, {"2.40", {{202, "4"}}, 403, "121", false},
    {"2.40", {{202, "0"}}, 403, "0", true}, {"2.40", {{202, "0"}}, 403, "300", true},
    {"2.40", {{202, "0"}}, 403, "301", false},
    // DC-link levels by the rated voltage: narrower from 2.6x.
    {"2.40", {{296, "1"}}, 151, "570", true}, {"2.60", {{296, "1"}}, 151, "570", false},
    {"3.10", {{296, "1"}}, 151, "570", false}, {"2.60", {{296, "1"}}, 151, "585", true},
    {"2.40", {{296, "1"}}, 151, "810", false}, {"2.60", {{296, "1"}}, 153, "810", false},
    {"3.10", {{296, "1"}}, 151, "810", false}, {"2.62", {{296, "9"}}, 151, "0", true},
    {"2.60", {{296, "9"}}, 151, "1", false}, {"2.40", {{296, "0"}}, 321, "178", true},
    {"2.40", {{296, "0"}}, 322, "283", false}, {"3.10", {{296, "8"}}, 323, "885", true},
    // Motor and overload currents of 3.1x by the group of the rated-current code.
    {"3.10", {{295, "40"}}, 401, "7.56", true}, {"3.10", {{295, "40"}}, 401, "7.57", false},
    {"3.10", {{295, "4"}}, 401, "11.2", true}, {"3.10", {{295, "4"}}, 401, "11.3", false},
    {"3.10", {{295, "14"}}, 401, "86.4", true}, {"3.10", {{295, "14"}}, 401, "86.5", false},
    {"3.10", {{295, "5"}}, 401, "11.7", true}, {"3.10", {{295, "5"}}, 401, "11.8", false},
    {"2.60", {{295, "40"}}, 401, "5.46", true}, {"2.60", {{295, "40"}}, 401, "7.56", false},
    {"2.40", {{295, "4"}}, 401, "11.2", false}, {"3.10", {{295, "82"}}, 401, "0", true},
    {"3.10", {{295, "82"}}, 401, "0.1", false}, {"3.10", {{295, "x"}}, 401, "0.1", false},
    {"3.11", {{295, "40"}}, 156, "7.56", true}, {"3.11", {{295, "40"}}, 156, "3.1", false},
    // Parameters no rule lists accept only 0; other versions accept everything.
    {"2.40", {}, 999, "0", true}, {"3.10", {}, 999, "1", false},
    {"1.92", {}, 999, "12345", true}, {"", {}, 133, "5000", true},
    // A content a rule needs that cannot be read refuses the value.
    {"2.40", {{134, ""}}, 133, "100", false}, {"3.10", {{157, ""}}, 156, "4.0", false},
    {"2.40", {{202, "x"}}, 402, "100", false},
};
// clang-format on

class Validation : public ConversionTest
{
};

TEST_F(Validation, rangesOfEachFirmwareVersion)
{
    for (const ValidationCase &c : kCases) {
        auto table = std::make_unique<tParameter>();
        for (const auto &[n, content] : kNeutral)
            table->strContent[std::size_t(n)] = QLatin1String(content);
        for (const auto &[n, content] : c.contents)
            table->strContent[std::size_t(n)] = QLatin1String(content);
        EXPECT_EQ(ValidateKVX09ParameterContent(
                      *table, QLatin1String(c.version), c.n, QLatin1String(c.value)),
            c.valid)
            << "version " << c.version << " P" << c.n << " = " << c.value;
    }
}

TEST_F(Validation, readContentsInTheUsersNotation)
{
    QLocale::setDefault(kCommaLocale);
    auto table = std::make_unique<tParameter>();
    table->strContent[295] = QStringLiteral("40");
    EXPECT_TRUE(ValidateKVX09ParameterContent(*table, QStringLiteral("3.10"), 401, "7,56"));
    EXPECT_FALSE(ValidateKVX09ParameterContent(*table, QStringLiteral("3.10"), 401, "7,57"));
}

// The 2.6x and 3.1x rules replace the verdict only for their own parameters.
TEST_F(Validation, passThePreviousVerdictForOtherParameters)
{
    auto table = std::make_unique<tParameter>();
    for (bool previous : {true, false}) {
        EXPECT_EQ(ValidateKVX09v26xParameterContent(*table, 401, "5", previous), previous);
        EXPECT_EQ(ValidateKVX09v31xParameterContent(*table, 151, "5", previous), previous);
    }
    EXPECT_TRUE(ValidateKVX09v24xParameterContent(*table, 999, "0", false));
}

} // namespace
