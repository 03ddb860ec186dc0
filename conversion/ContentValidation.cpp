/*
 * Decides whether a text is an acceptable content for a numbered parameter, given the other
 * contents of the same table and the firmware version. The 2.4 rule is worked out first, and its
 * verdict is handed on to the 2.6 and then the 3.1 rule, each of which replaces it for two
 * parameters and passes it through for the others. Limits often depend on other contents, read
 * through Contents; one that cannot be read throws, and verdict turns that into a refusal.
 */
#include "conversion/ContentValidation.h"

#include "conversion/ConversionNumbers.h"
#include "conversion/RatedCurrentTable.h"

#include <QHash>
#include <QSet>
#include <array>
#include <cmath>
#include <optional>

namespace {

// A content of another parameter that a rule needs and cannot read.
struct UnreadableContent
{
};

// Left at its defaults the range is 0 to 0, which admits only zero. When the lower limit exceeds
// the upper, beyond the slack, no value fits.
struct Range
{
    double lower = 0;
    double upper = 0;
};

// Limits computed from other contents (1.3 x 3.6, ...) carry the binary error of the
// product; a value typed as the limit itself still lies inside.
bool inside(double value, const Range &range)
{
    // The slack is relative for limits above 1 and a flat 1e-9 below: a limit of 4.68 tolerates
    // about 5e-9, so 4.69 is still refused.
    const auto slack = [](double limit) { return 1e-9 * std::max(1.0, std::abs(limit)); };
    return value >= range.lower - slack(range.lower) && value <= range.upper + slack(range.upper);
}

class Contents
{
public:
    explicit Contents(const tParameter &table)
        : m_table(table)
    { }
    double operator()(int n) const
    {
        const std::optional<double> value = decimalContent(m_table.strContent[std::size_t(n)]);
        if (!value)
            throw UnreadableContent{};
        return *value;
    }
    const QString &text(int n) const { return m_table.strContent[std::size_t(n)]; }
    // The leading :: is needed, as the method's own name hides the free function.
    double ratedCurrent() const { return ::ratedCurrent(text(295)); }

private:
    // Only a reference is held, so the table must outlive this object; the validators build one
    // per call.
    const tParameter &m_table;
};

// The ranges of P151/P153 and P321..P323 by the rated-voltage code P296.
const QHash<QString, std::array<Range, 3>> &voltageRanges()
{
    // P151/P153 in 2.4x, P321..P323, P151/P153 from 2.6x on.
    static const QHash<QString, std::array<Range, 3>> table{
        {QStringLiteral("0"), {{{325, 400}, {178, 282}, {339, 400}}}},
        {QStringLiteral("1"), {{{564, 800}, {307, 487}, {585, 800}}}},
        {QStringLiteral("2"), {{{564, 800}, {324, 513}, {616, 800}}}},
        {QStringLiteral("3"), {{{564, 800}, {356, 564}, {678, 800}}}},
        {QStringLiteral("4"), {{{564, 800}, {388, 616}, {739, 800}}}},
        {QStringLiteral("5"), {{{742, 1200}, {425, 674}, {809, 1000}}}},
        {QStringLiteral("6"), {{{742, 1200}, {466, 737}, {885, 1000}}}},
        {QStringLiteral("7"), {{{742, 1200}, {486, 770}, {924, 1000}}}},
        {QStringLiteral("8"), {{{935, 1200}, {559, 885}, {1063, 1200}}}},
    };
    return table;
}

// The order must match the three ranges of each row in voltageRanges: code "0" with Braking gives
// 178 to 282.
enum VoltageColumn { Regulation24, Braking, Regulation26 };

Range voltageRange(const Contents &P, VoltageColumn column)
{
    // The code is matched as exact text, and an unknown one yields the 0 to 0 range.
    const auto row = voltageRanges().constFind(P.text(296));
    return row == voltageRanges().cend() ? Range{} : (*row)[column];
}

Range range24(const Contents &P, int n)
{
    const double I = P.ratedCurrent();
    if (n == 121 || (n >= 124 && n <= 131) || (n >= 303 && n <= 305))
        return {P(133), P(134)};
    switch (n) {
    case 122:
    case 123:
    case 288:
    case 289:
        return {0, P(134)};
    case 133:
        // 133 and 134 bound each other with a gap of 1: with 134 at 50, 133 may reach 49.
        return {0, P(134) - 1};
    case 134:
        return {P(133) + 1, P(402) * 3.4};
    case 145:
        // The lower limit follows 133 but never drops under 90: 50 gives 90, 120 gives 120.
        return {P(133) > 90 ? P(133) : 90, P(134)};
    case 146:
        return {90, P(145)};
    case 151:
    case 153:
        return voltageRange(P, Regulation24);
    case 156:
        // 156, 157 and 158 form a descending chain between 1.3 and 0.2 times the rated current;
        // each is checked against its neighbours' present contents, so the order in which they are
        // changed matters.
        return {P(157), 1.3 * I};
    case 157:
        return {P(158), P(156)};
    case 158:
        return {0.2 * I, P(157)};
    case 169:
        return {0.2 * I, 1.8 * I};
    case 290:
        return {0, 2 * I};
    case 321:
    case 322:
    case 323:
        return voltageRange(P, Braking);
    case 401:
        return {0, 1.3 * I};
    case 402:
        return {0, P(202) > 2 ? 7200.0 : 18000.0};
    case 403:
        return P(202) > 2 ? Range{30, 120} : Range{0, 300};
    case 410:
        return {0, 1.25 * I};
    default:
        return {};
    }
}

// The factor of the 3.1x current limits by the group of the rated-current code.
double currentFactor31(const QString &code)
{
    const std::optional<qint32> k = wholeContent(code);
    // A factor of 0 makes the upper limit 0, so an unknown code leaves no room for a positive
    // current.
    if (!k || *k < 0 || *k > 81)
        return 0;
    static const QSet<qint32> groupB{4, 14, 39, 50, 51, 52, 53, 57, 61};
    if (*k == 40)
        return 1.8; // group C
    return groupB.contains(*k) ? 1.6 : 1.3; // groups B and A
}

// The rule has to compute its range inside the lambda, within this try; computed outside, an
// unreadable content would escape to the caller. Text that is not a number is refused before the
// rule runs.
template <typename Rule> bool verdict(const QString &content, Rule rule)
{
    try {
        const std::optional<double> value = decimalContent(content);
        return value && rule(*value);
    } catch (const UnreadableContent &) {
        return false;
    }
}

} // namespace

bool ValidateKVX09ParameterContent(
    const tParameter &uParameter, const QString &firmwareVersion, int n, const QString &content)
{
    // Only the first three characters count, so "2.41" is treated as 2.4. Versions outside these
    // three are accepted unchecked.
    const QString version = firmwareVersion.left(3);
    if (version != u"2.4" && version != u"2.6" && version != u"3.1")
        return true;
    bool valid = ValidateKVX09v24xParameterContent(uParameter, n, content, true);
    if (version == u"2.4")
        return valid;
    valid = ValidateKVX09v26xParameterContent(uParameter, n, content, valid);
    if (version == u"2.6")
        return valid;
    // A later verdict replaces the earlier one and may be more generous: with a rated current of
    // 10 and code 14, 15 in parameter 401 fails the 2.4 limit of 13 but passes the 3.1 limit of
    // 16.
    return ValidateKVX09v31xParameterContent(uParameter, n, content, valid);
}

bool ValidateKVX09v24xParameterContent(
    const tParameter &uParameter, int n, const QString &content, bool)
{
    const Contents P(uParameter);
    return verdict(content, [&](double value) { return inside(value, range24(P, n)); });
}

bool ValidateKVX09v26xParameterContent(
    const tParameter &uParameter, int n, const QString &content, bool previous)
{
    if (n != 151 && n != 153)
        return previous;
    const Contents P(uParameter);
    return verdict(
        content, [&](double value) { return inside(value, voltageRange(P, Regulation26)); });
}

bool ValidateKVX09v31xParameterContent(
    const tParameter &uParameter, int n, const QString &content, bool previous)
{
    if (n != 401 && n != 156)
        return previous;
    const Contents P(uParameter);
    return verdict(content, [&](double value) {
        // 157 is read only when 156 is checked, so an unreadable 157 does not refuse a content of
        // 401.
        const double lower = n == 401 ? 0 : P(157);
        return inside(value, {lower, P.ratedCurrent() * currentFactor31(P.text(295))});
    });
}
