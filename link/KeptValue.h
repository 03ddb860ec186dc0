#pragma once

#include <QString>

// The kept text and kept number: the value of the last successful read or conversion,
// which ReadstrValue and ReaddblValue hand out. Failed reads and writes leave them alone.
namespace pellor {

class UnknownUnitNotices;

// After a successful read of item `number` with drive integer `value`.
void keepReadValue(
    UnknownUnitNotices &notices, int unit, double value, char driveTypeId, int number);
// A drive integer converted to the user's text without a telegram.
void keepConvertedText(UnknownUnitNotices &notices, int unit, double value);
// A user's text converted to the drive integer without a telegram.
void keepConvertedNumber(int unit, const QString &text);

} // namespace pellor
