#include "TelegramExchange.h"

#include "AnswerCheck.h"
#include "KeptValue.h"
#include "LinkLogging.h"
#include "LinkState.h"
#include "TelegramFrames.h"
#include "common/Settings.h"
#include "platform/Clock.h"
#include "platform/SerialPort.h"

#include <cstdint>

namespace pellor {

namespace {

// Milliseconds from `start` to `now` on the tick counter, which wraps modulo 2^32.
constexpr std::uint32_t ticksSince(std::uint32_t start, std::uint32_t now)
{
    return now - start;
}
static_assert(ticksSince(0xFFFFFFF0u, 0x00000010u) == 0x20u, "a wrap of the counter costs nothing");

// Sends the request of one attempt and waits for `count` answer bytes. True when they
// are waiting before more than the telegram time-out has passed.
bool sendAndWait(platform::SerialPort &port, const QByteArray &request, int count)
{
    const LinkState &state = linkState();
    SerialPortFlush(port);
    if (!port.write(request))
        qCDebug(lcLink) << "the request could not be sent:" << port.errorString();
    if (state.modem)
        platform::sleepMs(state.modemDelay);

    const std::uint32_t start = platform::tickCount();
    const std::uint32_t limit = std::uint32_t(std::max(state.telegramTimeout, 0));
    for (;;) {
        const std::uint32_t elapsed = ticksSince(start, platform::tickCount());
        if (elapsed > limit)
            return port.bytesWaiting() >= count; // a last look, as the limit has passed
        // Sleep on the port until the bytes are there or the time-out is exceeded (by 1 ms).
        if (port.waitForBytes(count, int(limit - elapsed) + 1))
            return true;
        if (!port.isOpen())
            return false;
        if (ticksSince(start, platform::tickCount()) <= limit)
            platform::sleepMs(1); // the device gave up early (an error): do not spin
    }
}

} // namespace

void SerialPortFlush(platform::SerialPort &port)
{
    port.discardBuffers();
}

bool Telegram_Read(platform::SerialPort &port, UnknownUnitNotices &notices, int address,
    bool isParameter, char driveTypeId, int number, int unit)
{
    const QByteArray code = Telegram_BuildCode(isParameter, driveTypeId, number);
    const QByteArray request = readRequest(address, code);
    if (!port.isOpen()) {
        qCDebug(lcLink) << "read of" << code << "at address" << address
                        << "on a port that is not open";
        return false;
    }

    const int trials = MyConf.intTrials;
    for (int attempt = 1; attempt <= trials; ++attempt) {
        AnswerDefect defect = AnswerDefect::TimeOut;
        QByteArray answer;
        if (sendAndWait(port, request, kReadAnswerLength)) {
            const int waiting = port.bytesWaiting();
            answer = port.readAll();
            defect = Telegram_CheckReadAnswer(answer, address, code, waiting, kReadAnswerLength);
        }
        if (defect == AnswerDefect::None) {
            const double value = Telegram_AnswerValue(answer, isParameter, driveTypeId, number);
            keepReadValue(notices, unit, value, driveTypeId, number);
            return true;
        }
        qCDebug(lcLink).nospace() << "read " << code.constData() << " at address " << address
                                  << ", attempt " << attempt << " of " << trials << ": rejected ("
                                  << describe(defect) << ") " << answer.toHex(' ').constData();
    }
    return false;
}

bool Telegram_Write(platform::SerialPort &port, int address, bool isParameter, char driveTypeId,
    int number, const QByteArray &valueBytes)
{
    SerialPortFlush(port);
    const QByteArray code = Telegram_BuildCode(isParameter, driveTypeId, number);
    const QByteArray request = writeRequest(address, code, valueBytes);
    if (!port.isOpen()) {
        qCDebug(lcLink) << "write of" << code << "at address" << address
                        << "on a port that is not open";
        return false;
    }

    const int trials = MyConf.intTrials;
    for (int attempt = 1; attempt <= trials; ++attempt) {
        const bool complete = sendAndWait(port, request, kWriteAnswerLength);
        // Any answer ends the exchange: a drive that answered has seen the write, and a
        // write is never sent twice.
        if (complete || port.bytesWaiting() > 0) {
            const QByteArray answer = port.readAll();
            const WriteAnswer judged = Telegram_CheckWriteAnswer(answer, address);
            if (judged != WriteAnswer::Acknowledge) {
                qCDebug(lcLink).nospace()
                    << "write " << code.constData() << " at address " << address << ", attempt "
                    << attempt << ": "
                    << (judged == WriteAnswer::Refusal ? "refused" : "other answer") << " "
                    << answer.toHex(' ').constData();
            }
            return judged == WriteAnswer::Acknowledge;
        }
        qCDebug(lcLink).nospace() << "write " << code.constData() << " at address " << address
                                  << ", attempt " << attempt << " of " << trials
                                  << ": rejected (time-out)";
    }
    return false;
}

} // namespace pellor
