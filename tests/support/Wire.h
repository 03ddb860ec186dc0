#pragma once

#include <QByteArray>
#include <cstring>
#include <map>

// The master's side of the line, built from the protocol tables on their own (not from
// the simulator's or the link's code), so that either is checked against the protocol.
namespace wire {

inline constexpr char EOT = 0x04, ENQ = 0x05, STX = 0x02, ETX = 0x03, ACK = 0x06, NAK = 0x15;

// A frame written the way the protocol tables read: control characters by name in angle
// brackets, any other byte as two hex digits, e.g. frame("A<STX>01800=0000<ETX><07>").
// A literal "<" is written <3C>.
inline QByteArray frame(const char *notation)
{
    static const std::map<QByteArray, char> names{
        {"STX", STX}, {"ETX", ETX}, {"EOT", EOT}, {"ENQ", ENQ}, {"ACK", ACK}, {"NAK", NAK}};
    QByteArray bytes;
    for (const char *p = notation; *p; ++p) {
        const char *close = *p == '<' ? std::strchr(p, '>') : nullptr;
        if (!close) {
            bytes += *p;
            continue;
        }
        const QByteArray name(p + 1, close - p - 1);
        const auto named = names.find(name);
        bytes += named != names.end() ? named->second : char(name.toUInt(nullptr, 16));
        p = close;
    }
    return bytes;
}

inline char address(int n)
{
    return char('@' + n);
}

inline QByteArray readRequest(int drive, const char *code)
{
    return QByteArray(1, EOT) + address(drive) + code + ENQ;
}

// The value travels as four raw nibbles 0x00..0x0F; the check is the XOR of the code,
// "=", the nibbles and ETX.
inline QByteArray writeRequest(int drive, const char *code, quint16 value)
{
    QByteArray body = QByteArray(code) + '=';
    for (int shift = 12; shift >= 0; shift -= 4)
        body += char((value >> shift) & 0x0F);
    body += ETX;
    char check = 0;
    for (const char c : body)
        check ^= c;
    return QByteArray(1, EOT) + address(drive) + STX + body + check;
}

inline QByteArray writeAnswer(int drive, char ackOrNak)
{
    return QByteArray(1, address(drive)) + ackOrNak;
}

} // namespace wire
