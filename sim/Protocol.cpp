/*
 * Translates between items, addresses and values and the bytes that carry them in a telegram.
 * itemCode and parseItemCode are each other's reverse for valid items, as are addressCharacter and
 * addressOf for addresses 0 to 31. The answer builders put these pieces together and hold no
 * state, so a frame depends on the arguments alone.
 */
#include "Protocol.h"

#include <QRegularExpression>

namespace sim {

bool ItemId::isValid() const
{
    // The item code has room for one digit of a basic variable and three of a parameter.
    return kind == ItemKind::Parameter ? number >= 0 && number <= 999 : number >= 0 && number <= 9;
}

QString ItemId::toString() const
{
    return kind == ItemKind::Parameter ? QStringLiteral("P%1").arg(number, 3, 10, QLatin1Char('0'))
                                       : QStringLiteral("BV%1").arg(number);
}

std::optional<ItemId> ItemId::fromString(const QString &text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^(P|BV)(\\d{1,3})$"), QRegularExpression::CaseInsensitiveOption);
    const auto match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const ItemId item{match.captured(1).compare(QLatin1String("P"), Qt::CaseInsensitive) == 0
            ? ItemKind::Parameter
            : ItemKind::BasicVariable,
        match.captured(2).toInt()};
    // The pattern lets "BV12" through, so the range is checked here; "p7" passes and prints as
    // "P007".
    if (!item.isValid())
        return std::nullopt;
    return item;
}

char addressCharacter(int address)
{
    return char(64 + address);
}

int addressOf(char character)
{
    const int address = int(static_cast<unsigned char>(character)) - 64;
    return address >= 0 && address <= kLastAddress ? address : -1;
}

bool isTypeId(char id)
{
    return id >= '0' && id <= 'A';
}

QByteArray itemCode(ItemId item, char typeId)
{
    // The number must be one that isValid accepts, as it is not checked here. P123 with type id
    // '8' becomes "02823": block 2, then the type id, then 23.
    QByteArray code(5, '0');
    code[2] = typeId;
    if (item.kind == ItemKind::BasicVariable) {
        code[4] = char('0' + item.number);
        return code;
    }
    const int block = item.number / 100 + 1; // 1..10, sent as "1".."9", "A"
    code[1] = block < 10 ? char('0' + block) : 'A';
    code[3] = char('0' + item.number % 100 / 10);
    code[4] = char('0' + item.number % 10);
    return code;
}

std::optional<ParsedCode> parseItemCode(const QByteArray &code)
{
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (code.size() != 5 || code[0] != '0' || !digit(code[3]) || !digit(code[4]))
        return std::nullopt;
    ParsedCode parsed;
    parsed.typeId = code[2];
    // Parameter blocks start at 1, so '0' here can only mean a basic variable, whose tens digit
    // must be '0' too.
    if (code[1] == '0') {
        if (code[3] != '0')
            return std::nullopt;
        parsed.item = basicVariable(code[4] - '0');
        return parsed;
    }
    int block = 0;
    if (code[1] >= '1' && code[1] <= '9')
        block = code[1] - '0';
    else if (code[1] == 'A')
        block = 10;
    else
        return std::nullopt;
    // Undoes the block offset of itemCode: "0A899" gives (10 - 1) * 100 + 90 + 9, which is P999.
    parsed.item = parameter((block - 1) * 100 + (code[3] - '0') * 10 + (code[4] - '0'));
    return parsed;
}

char checkCharacter(const QByteArray &bytes, int from, int to)
{
    char check = 0;
    for (int i = from; i <= to && i < bytes.size(); ++i)
        check ^= bytes[i];
    return check;
}

QByteArray readAnswer(int address, const QByteArray &code, std::uint16_t value)
{
    QByteArray answer;
    answer.reserve(kReadAnswerLength);
    answer += addressCharacter(address);
    answer += kStx;
    answer += code;
    answer += kEquals;
    // 0x12AB goes out as "12:;", since 0x30 | 0xA is ':' and 0x30 | 0xB is ';'.
    for (int shift = 12; shift >= 0; shift -= 4)
        answer += char(0x30 | ((value >> shift) & 0x0F));
    answer += kEtx;
    // Address and STX sit at 0 and 1, the code at 2 to 6, "=" at 7, the value at 8 to 11 and ETX
    // at 12. This holds only for a five-byte code.
    answer += checkCharacter(answer, 2, 12);
    return answer;
}

QByteArray writeAnswer(int address, bool accepted)
{
    QByteArray answer;
    answer += addressCharacter(address);
    answer += accepted ? kAck : kNak;
    return answer;
}

} // namespace sim
