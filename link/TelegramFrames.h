#pragma once

#include <QByteArray>

// The frames of the drive protocol as the PC builds and reads them.
namespace pellor {

// Control characters of the drive protocol.
inline constexpr char STX = 2;
inline constexpr char ETX = 3;
inline constexpr char EOT = 4;
inline constexpr char ENQ = 5;
inline constexpr char ACK = 6;
inline constexpr char NAK = 21;

inline constexpr int kReadAnswerLength = 14;
inline constexpr int kWriteAnswerLength = 2;

// The addresses a telegram can carry, 0..31, one character each. The drive network uses
// fewer (common/DriveModels.h); the link sends to any address the protocol can name.
inline constexpr int kLastProtocolAddress = 31;

inline bool isProtocolAddress(int address)
{
    return address >= 0 && address <= kLastProtocolAddress;
}

// The five characters that name an item: parameter n 0..999 is "0", the hexadecimal
// digit of n / 100 + 1, the drive-type id, the two digits of n % 100 ("0A899" is P999
// of id "8"); basic variable n 0..9 is "00", the id, "0" and the digit ("00803").
QByteArray Telegram_BuildCode(bool isParameter, char driveTypeId, int number);
// Numbers the code can carry: parameters 0..999, basic variables 0..9.
bool isValidItemNumber(bool isParameter, int number);

// EOT, address character, code, ENQ.
QByteArray readRequest(int address, const QByteArray &code);
// EOT, address character, STX, code, "=", the four value bytes, ETX, and the XOR of the
// code through ETX.
QByteArray writeRequest(int address, const QByteArray &code, const QByteArray &valueBytes);

// The four value bytes of a write (each a nibble 0x00..0x0F, most significant first) for
// a drive integer, rounded half to even; empty when it needs more than four hex digits.
QByteArray Convert_DoubleToNibbleString(double value);

// The value a read answer carries: the low four bits of bytes 8..11. Parameters are signed,
// except the few that a drive type reads unsigned; basic variables are unsigned.
double Telegram_AnswerValue(
    const QByteArray &answer, bool isParameter, char driveTypeId, int number);

} // namespace pellor
