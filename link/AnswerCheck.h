#pragma once

#include <QByteArray>

// How the PC judges an answer against the request it sent.
namespace pellor {

// Why a read attempt failed, the first test that failed in the order they are made.
// Callers of the link see only its result codes; these name the reason in the log.
enum class AnswerDefect { None, TimeOut, Length, Address, Stx, Code, Equals, Etx, Check };
const char *describe(AnswerDefect defect);

// A read answer against the read request for `address` and `code`; `waiting` is the number
// of bytes that were waiting just before the answer was read, and must be `expected`. The
// identification answer (code "00900") carries the drive's own type id in byte 4.
AnswerDefect Telegram_CheckReadAnswer(
    const QByteArray &answer, int address, const QByteArray &code, int waiting, int expected);

enum class WriteAnswer { Acknowledge = 0, Refusal = 1, Other = 2 };
// An answer to a write to `address`: the address character and then ACK or NAK.
WriteAnswer Telegram_CheckWriteAnswer(const QByteArray &answer, int address);

// The 18 drive-type ids of known drives: "0".."9", ":", ";", "<", "=", ">", "?", "@", "A".
inline bool isDriveTypeId(char id)
{
    return id >= '0' && id <= 'A';
}

} // namespace pellor
