/*
 * Tests an answer from the drive piece by piece and reports the first mismatch. A read answer is
 * laid out as address, STX, five code characters, "=", four more characters, ETX and a check
 * character. A write answer is judged by its first two bytes alone.
 */
#include "AnswerCheck.h"

#include "LinkState.h"
#include "TelegramFrames.h"

namespace pellor {

namespace {

constexpr char kIdentificationCode[] = "00900";

bool codeMatches(const QByteArray &answer, const QByteArray &code)
{
    const QByteArray answered = answer.mid(2, 5);
    if (code != kIdentificationCode)
        return answered == code;
    // Any drive answers the identification with its own type id in the middle.
    return answered[0] == '0' && answered[1] == '0' && isDriveTypeId(answered[2])
        && answered[3] == '0' && answered[4] == '0';
}

} // namespace

const char *describe(AnswerDefect defect)
{
    switch (defect) {
    case AnswerDefect::None:
        return "accepted";
    case AnswerDefect::TimeOut:
        return "time-out";
    case AnswerDefect::Length:
        return "length";
    case AnswerDefect::Address:
        return "address";
    case AnswerDefect::Stx:
        return "STX";
    case AnswerDefect::Code:
        return "code";
    case AnswerDefect::Equals:
        return "\"=\"";
    case AnswerDefect::Etx:
        return "ETX";
    case AnswerDefect::Check:
        return "check character";
    }
    return "?";
}

AnswerDefect Telegram_CheckReadAnswer(
    const QByteArray &answer, int address, const QByteArray &code, int waiting, int expected)
{
    // This test comes first because the ones below index up to byte 13 without checking the size.
    if (waiting != expected || answer.size() < kReadAnswerLength)
        return AnswerDefect::Length;
    if (answer[0] != addressCharacter(address))
        return AnswerDefect::Address;
    if (answer[1] != STX)
        return AnswerDefect::Stx;
    if (!codeMatches(answer, code))
        return AnswerDefect::Code;
    if (answer[7] != '=')
        return AnswerDefect::Equals;
    if (answer[12] != ETX)
        return AnswerDefect::Etx;
    // The XOR runs from the code through ETX, leaving out address and STX. For "00900=0000" and
    // ETX (3) the code gives hex 39, "=" brings it to 04, the zeros cancel out and ETX makes it
    // 07.
    char check = 0;
    for (int i = 2; i <= 12; ++i)
        check ^= answer[i];
    if (answer[13] != check)
        return AnswerDefect::Check;
    return AnswerDefect::None;
}

WriteAnswer Telegram_CheckWriteAnswer(const QByteArray &answer, int address)
{
    // An empty answer or another address counts as Other, not as a refusal.
    if (answer.isEmpty() || answer[0] != addressCharacter(address))
        return WriteAnswer::Other;
    if (answer.size() >= 2 && answer[1] == ACK)
        return WriteAnswer::Acknowledge;
    if (answer.size() >= 2 && answer[1] == NAK)
        return WriteAnswer::Refusal;
    return WriteAnswer::Other;
}

} // namespace pellor
