#pragma once

#include "common/DriveModels.h"

#include <QByteArray>
#include <QString>
#include <compare>
#include <cstdint>
#include <optional>

// The drive telegram protocol as a drive sees it: control characters, address
// characters, item codes and the answer frames a drive sends.
namespace sim {

inline constexpr char kStx = 0x02;
inline constexpr char kEtx = 0x03;
inline constexpr char kEot = 0x04;
inline constexpr char kEnq = 0x05;
inline constexpr char kAck = 0x06;
inline constexpr char kNak = 0x15;
inline constexpr char kEquals = '=';

inline constexpr int kReadRequestLength = 8;
inline constexpr int kWriteRequestLength = 15;
inline constexpr int kReadAnswerLength = 14;
inline constexpr int kWriteAnswerLength = 2;

// The addresses a telegram can carry; a network's drives sit at the drive addresses of
// common/DriveModels.h.
inline constexpr int kLastAddress = 31;
// The id a request carries when the master does not know the drive's type; with basic
// variable 0 it is the identification request, answered with the drive's own id.
inline constexpr char kUnknownTypeId = '9';

enum class ItemKind { Parameter, BasicVariable };
enum class RequestKind { Read, Write };

struct ItemId
{
    ItemKind kind = ItemKind::Parameter;
    int number = 0;

    auto operator<=>(const ItemId &) const = default;
    bool isValid() const;
    // "P023", "BV6".
    QString toString() const;
    static std::optional<ItemId> fromString(const QString &text);
};

inline ItemId parameter(int number)
{
    return {ItemKind::Parameter, number};
}
inline ItemId basicVariable(int number)
{
    return {ItemKind::BasicVariable, number};
}

// Address n (0..kLastAddress) travels as the character 64 + n: "@" is 0, "A" is 1, "^" is 30.
char addressCharacter(int address);
// -1 when the byte is no address character.
int addressOf(char character);

// True for the 18 type ids of known drives ("0".."9", ":", ";", "<", "=", ">", "?",
// "@", "A"); "9" counts, it is the id of a drive of no known type.
bool isTypeId(char id);

// The five characters that name an item of a drive with the given type id.
QByteArray itemCode(ItemId item, char typeId);

struct ParsedCode
{
    ItemId item;
    char typeId = kUnknownTypeId;
};
// Reads a five-character item code; nothing when it names no item.
std::optional<ParsedCode> parseItemCode(const QByteArray &code);

// XOR of the bytes from `from` to `to` inclusive.
char checkCharacter(const QByteArray &bytes, int from, int to);

// The 14-byte answer to a read: address, STX, code, "=", four value characters
// (0x30 | nibble, most significant first), ETX, check character over code..ETX.
QByteArray readAnswer(int address, const QByteArray &code, std::uint16_t value);
// The 2-byte answer to a write: address, then ACK or NAK.
QByteArray writeAnswer(int address, bool accepted);

} // namespace sim
