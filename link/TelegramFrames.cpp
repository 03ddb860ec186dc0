/*
 * Builds the request telegrams and converts between a drive integer and the nibbles that carry it.
 * The code from Telegram_BuildCode goes into both request builders, and a write adds the four
 * bytes of Convert_DoubleToNibbleString. Nothing here keeps state, and the builders do not test
 * the address or the number.
 */
#include "TelegramFrames.h"

#include "LinkState.h"

#include <algorithm>
#include <cmath>

namespace pellor {

namespace {

struct UnsignedParameters
{
    char driveTypeId;
    std::initializer_list<int> parameters;
};

// Parameters that these drive types keep unsigned although parameters are signed.
const UnsignedParameters kUnsigned[] = {
    {'8', {42, 43, 290, 409, 410, 411, 412, 413}}, // KVX-09
    {'7', {2, 40}}, // KVX-08
};

// The first entry of the type decides; a type without an entry reads every parameter signed.
bool readsUnsigned(char driveTypeId, int number)
{
    for (const auto &entry : kUnsigned) {
        if (entry.driveTypeId == driveTypeId)
            return std::ranges::find(entry.parameters, number) != entry.parameters.end();
    }
    return false;
}

char digit(int value)
{
    return "0123456789ABCDEF"[value & 0x0F];
}

} // namespace

bool isValidItemNumber(bool isParameter, int number)
{
    return number >= 0 && number <= (isParameter ? 999 : 9);
}

// Parameter 100 of id "9" gives 100 / 100 + 1 = 2 and the digits 00, so "02900".
QByteArray Telegram_BuildCode(bool isParameter, char driveTypeId, int number)
{
    QByteArray code(5, '0');
    if (isParameter)
        code[1] = digit(number / 100 + 1);
    code[2] = driveTypeId;
    code[3] = digit(number % 100 / 10);
    code[4] = digit(number % 10);
    return code;
}

QByteArray readRequest(int address, const QByteArray &code)
{
    return QByteArray(1, EOT) + addressCharacter(address) + code + ENQ;
}

QByteArray writeRequest(int address, const QByteArray &code, const QByteArray &valueBytes)
{
    const QByteArray body = code + '=' + valueBytes + ETX;
    // EOT, the address and STX stay outside the check; ETX is in it.
    char check = 0;
    for (const char byte : body)
        check ^= byte;
    return QByteArray(1, EOT) + addressCharacter(address) + STX + body + check;
}

QByteArray Convert_DoubleToNibbleString(double value)
{
    // Rounding precedes the range test: 65535.4 passes as 65535, 65535.5 becomes 65536 and fails.
    const double rounded = std::nearbyint(value); // a half goes to the even neighbour
    // Four hex digits hold 0..FFFF; a negative number has no short hexadecimal form.
    if (!std::isfinite(rounded) || rounded < 0 || rounded > 0xFFFF)
        return {};
    const int integer = int(rounded);
    // 1500 is 0x05DC and becomes 00 05 0D 0C.
    QByteArray bytes(4, 0);
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((integer >> (12 - 4 * i)) & 0x0F);
    return bytes;
}

double Telegram_AnswerValue(
    const QByteArray &answer, bool isParameter, char driveTypeId, int number)
{
    int value = 0;
    for (int k = 8; k <= 11; ++k)
        value = value * 16 + (k < answer.size() ? answer[k] & 0x0F : 0);
    // 0xFFFF is 65535 and becomes -1; 32767 stays as it is.
    if (isParameter && value > 32767 && !readsUnsigned(driveTypeId, number))
        value -= 65536;
    return value;
}

} // namespace pellor
