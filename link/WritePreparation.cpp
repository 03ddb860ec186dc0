/*
 * Takes the user's text through parsing, range test, unit conversion and packing, and stops at the
 * first step that fails.
 */
#include "WritePreparation.h"

#include "TelegramFrames.h"
#include "UnitConversion.h"
#include "common/Formatting.h"

namespace pellor {

std::variant<QByteArray, WriteRefusal> prepareWrite(int unit, const QString &text)
{
    const auto number = parseNumber(text);
    if (!number)
        return WriteRefusal::NotNumeric;
    const float single = static_cast<float>(*number);
    // This tests the number before scaling: 7000 in a tenths unit passes here, but its 70000 is
    // refused below.
    if (single < -32768.0f || single > 65535.0f)
        return WriteRefusal::OutOfRange;
    const auto driveInteger = driveIntegerOf(unit, *number);
    const QByteArray bytes
        = driveInteger ? Convert_DoubleToNibbleString(*driveInteger) : QByteArray();
    if (bytes.isEmpty())
        return WriteRefusal::OutOfRange;
    return bytes;
}

} // namespace pellor
