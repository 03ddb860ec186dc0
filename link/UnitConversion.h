#pragma once

#include <QString>
#include <optional>
#include <set>

// The conversions between a drive's 16-bit integer and the user's text, by unit code:
// codes 1..72 are twelve families of six (the offset in the family is the number of
// decimals shown), 73 and 74 take their decimals from P210 and P529, 75 and 76 show bits.
namespace pellor {

inline constexpr int kLastUnitCode = 76;

// The unknown-unit codes a link object has already reported. A polling window reads the
// same items over and over; it gets the message once per code, not once per read.
class UnknownUnitNotices
{
public:
    bool isFirst(int unit) { return m_reported.insert(unit).second; }

private:
    std::set<int> m_reported;
};

// The user's text for drive integer `value` in unit `unit`, with the locale's decimal
// separator; "" for P210/P529 outside 0..3, and "" with a message for an unknown unit.
QString Convert_DoubleToUserNotationString(int unit, double value, UnknownUnitNotices &notices);

// The drive integer for the user's text in unit `unit` (negative results carry the
// two's complement, so 0..65535 for everything that fits); not rounded. An unknown unit
// shows a message and keeps the number unscaled. Nothing when the text is not a number,
// when the 13-bit speed units have no rated speed (P208 = 0) to divide by, or when the
// scaled number lies below -32768.
std::optional<double> Convert_UserNotationStringToDouble(int unit, const QString &text);
// The same for the user's number, already read from the text.
std::optional<double> driveIntegerOf(int unit, double x);

} // namespace pellor
