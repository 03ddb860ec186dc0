#include "KeptValue.h"

#include "LinkLogging.h"
#include "LinkState.h"
#include "UnitConversion.h"
#include "common/Formatting.h"

namespace pellor {

void keepReadValue(
    UnknownUnitNotices &notices, int unit, double value, char driveTypeId, int number)
{
    LinkState &state = linkState();
    state.keptText = Convert_DoubleToUserNotationString(unit, value, notices);
    // The bit units of these KVX-09 parameters read as a text of bits; their number is
    // the drive's own.
    if (driveTypeId == '8' && (number == 12 || number == 13)) {
        state.keptNumber = value;
        return;
    }
    // A text that is no number (an unknown unit, P210/P529 out of range) has no number
    // either: 0, never the number of whatever was read before.
    state.keptNumber = parseNumber(state.keptText).value_or(0);
}

void keepConvertedText(UnknownUnitNotices &notices, int unit, double value)
{
    LinkState &state = linkState();
    state.keptText = Convert_DoubleToUserNotationString(unit, value, notices);
    if (const auto number = parseNumber(state.keptText))
        state.keptNumber = *number;
}

void keepConvertedNumber(int unit, const QString &text)
{
    LinkState &state = linkState();
    if (text.isEmpty()) {
        state.keptNumber = 0;
        return;
    }
    const auto number = Convert_UserNotationStringToDouble(unit, text);
    if (!number)
        qCWarning(lcLink) << "the text" << text << "of unit" << unit << "has no drive value";
    state.keptNumber = number.value_or(0);
}

} // namespace pellor
