/*
 * Scales numbers between the drive's integer and the user's notation. Up to code 72 the family
 * picks the factor and the place within the family the decimals; the remaining codes are handled
 * one by one. Text for the drive passes through parseNumber and driveIntegerOf, while a value from
 * the drive is scaled and then formatted. The P208, P210 and P529 contents come from the shared
 * link state, so they must be current before a unit that depends on them is converted.
 */
#include "UnitConversion.h"

#include "LinkLogging.h"
#include "LinkState.h"
#include "common/Formatting.h"
#include "common/Messages.h"
#include "common/Texts.h"

#include <cmath>
#include <cstdint>

namespace pellor {

namespace {

constexpr int kHelpContext = 152;
constexpr int kExclamation = 48;

// The order is part of the unit codes: familyOf casts a computed number to this type, so inserting
// or moving a family changes the meaning of the codes after it.
enum class Family {
    Current = 1,
    Direct,
    DividedBy1000,
    DividedBy100,
    DividedBy10,
    Frequency,
    Gain,
    Percentage,
    Power,
    Time,
    Voltage,
    BitsRpm13,
};

constexpr int kDependsOnP210 = 73;
constexpr int kDependsOnP529 = 74;
constexpr int kDI1DI8 = 75;
constexpr int kRL1RL2RL3DO1DO2 = 76;

// Holds for 1..72 only. Code 9 gives 8 / 6 + 1 = 2, Direct, and decimalsOf gives 8 % 6 = 2
// decimals.
Family familyOf(int unit)
{
    return Family((unit - 1) / 6 + 1);
}

int decimalsOf(int unit)
{
    return (unit - 1) % 6;
}

// "#####0" for no decimals, else "#####0." and one zero per decimal.
QString patternFor(int decimals)
{
    return decimals == 0 ? QStringLiteral("#####0")
                         : QStringLiteral("#####0.") + QString(decimals, u'0');
}

// Nothing when the content is outside 0..3. The callers differ then: the display becomes empty,
// while the way to the drive keeps the number unscaled.
std::optional<int> dependentDecimals(int unit)
{
    const int content = unit == kDependsOnP210 ? linkState().p210 : linkState().p529;
    if (content < 0 || content > 3)
        return std::nullopt;
    return content;
}

double userNumber(Family family, double v)
{
    switch (family) {
    case Family::Current:
    case Family::DividedBy10:
    case Family::Power:
    case Family::Time:
        return v * 0.1;
    case Family::Direct:
        return v;
    case Family::DividedBy1000:
        return v * 0.001;
    case Family::DividedBy100:
    case Family::Frequency:
    case Family::Gain:
        return v * 0.01;
    case Family::Percentage:
        // Cut down to one decimal, not rounded: 8191 gives 499.97, floor 499, so 49.9. Negative
        // values move away from zero, so -1 shows as -0.1.
        return std::floor(v * 1000 / 16383) / 10;
    case Family::Voltage:
        return v * 0.06;
    case Family::BitsRpm13:
        // A raw value of 8191 stands for the rated speed itself; with P208 = 0 every value shows
        // as zero.
        return linkState().p208 * v / 8191;
    }
    return v;
}

// The inverse of userNumber, apart from the cut in Percentage. The result may have a fraction: 50
// percent gives 8191.5, which the later rounding turns into 8192, and that reads back as 50.0.
std::optional<double> driveNumber(Family family, double x)
{
    switch (family) {
    case Family::Current:
    case Family::DividedBy10:
    case Family::Power:
    case Family::Time:
        return x * 10;
    case Family::Direct:
        return x;
    case Family::DividedBy1000:
        return x * 1000;
    case Family::DividedBy100:
    case Family::Frequency:
    case Family::Gain:
        return x * 100;
    case Family::Percentage:
        return x * 16383 / 100;
    case Family::Voltage:
        // 100 / 6 undoes the factor 0.06: 12 gives 200, and 200 * 0.06 is 12 again.
        return x * 100 / 6;
    case Family::BitsRpm13:
        // Without a rated speed there is no drive value for any speed.
        if (linkState().p208 == 0)
            return std::nullopt;
        return x * 8191 / linkState().p208;
    }
    return x;
}

// Bits 7 down to 8 - count of the rounded value, "1" or "0" each.
QString bitString(double value, int count)
{
    // With a count of 5 the loop stops after bit 3, so 0x88 gives "10001". A negative value shows
    // the low byte of its two's complement.
    const auto integer = static_cast<std::int64_t>(std::nearbyint(value));
    QString bits;
    for (int bit = 7; bit > 7 - count; --bit)
        bits += (integer >> bit) & 1 ? u'1' : u'0';
    return bits;
}

} // namespace

QString Convert_DoubleToUserNotationString(int unit, double value, UnknownUnitNotices &notices)
{
    if (unit >= 1 && unit <= 72)
        return formatPattern(userNumber(familyOf(unit), value), patternFor(decimalsOf(unit)));
    if (unit == kDependsOnP210 || unit == kDependsOnP529) {
        const auto decimals = dependentDecimals(unit);
        if (!decimals)
            return {};
        return formatPattern(value / std::pow(10.0, *decimals), patternFor(*decimals));
    }
    if (unit == kDI1DI8)
        return bitString(value, 8);
    if (unit == kRL1RL2RL3DO1DO2)
        return bitString(value, 5);
    qCDebug(lcLink) << "unknown unit code" << unit << "for the value" << value;
    // The log gets every occurrence; only the message box is held back after the first one for
    // this code.
    if (notices.isFirst(unit)) {
        QDMsg(QStringLiteral("Error in Convert_DoubleToUserNotationString sub procedure"),
            kExclamation, currentHelpFile(), kHelpContext);
    }
    return {};
}

std::optional<double> Convert_UserNotationStringToDouble(int unit, const QString &text)
{
    const std::optional<double> x = parseNumber(text);
    return x ? driveIntegerOf(unit, *x) : std::nullopt;
}

std::optional<double> driveIntegerOf(int unit, double x)
{
    std::optional<double> result;
    if (unit >= 1 && unit <= 72) {
        result = driveNumber(familyOf(unit), x);
    } else if (unit == kDependsOnP210 || unit == kDependsOnP529) {
        const auto decimals = dependentDecimals(unit);
        // With one decimal, 12.5 becomes 125.
        result = decimals ? x * std::pow(10.0, *decimals) : x;
    } else if (unit == kDI1DI8 || unit == kRL1RL2RL3DO1DO2) {
        result = x;
    } else {
        // No notices object is at hand on this path, so each call with an unknown code shows the
        // message again.
        qCWarning(lcLink) << "unknown unit code" << unit << "for the number" << x;
        QDMsg(QStringLiteral("Error in Convert_UserNotationStringToDouble function procedure"),
            kExclamation, currentHelpFile(), kHelpContext);
        result = x;
    }
    // A negative number takes the upper half of the 16-bit range: -5 becomes 65531 and -32768
    // becomes 32768.
    if (result && *result < 0) {
        // Below -32768 there is no 16-bit integer; its two's complement would be some
        // unrelated positive number.
        if (std::nearbyint(*result) < -32768)
            return std::nullopt;
        *result += 65536;
    }
    return result;
}

} // namespace pellor
