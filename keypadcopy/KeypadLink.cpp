/*
 * Runs the exchange with the keypad over the serial port, one frame and one reply at a time. A
 * read is a complete session: it opens the port, collects the bytes, sends the end frame and
 * closes again. A write covers only the data frames, so its caller opens the port beforehand and
 * sends the end frame and closes it afterwards. Both loops check Esc before each reply or frame
 * and clear the port's buffers so that an old reply is not taken for a new one.
 */
#include "KeypadLink.h"

#include "CopyLogging.h"
#include "KeypadFrames.h"
#include "common/Messages.h"
#include "common/Settings.h"
#include "common/Sounds.h"
#include "common/Texts.h"
#include "keypadcopy/TextIds.h"
#include "platform/Clock.h"
#include "platform/EscapeKey.h"
#include "platform/SerialPort.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace keypad {

namespace {

constexpr auto kLineSettings = "19200,e,8,1";
constexpr int kExclamation = 48;

void tellNoHelp(int textId)
{
    QDMsg(languageText(textId), kExclamation, currentHelpFile());
}

QByteArray endOfRead(int address)
{
    quint8 high = 0;
    quint8 low = 0;
    ConvertIntegerToByteHighLow(address, high, low);
    return MontaTelegramaHMIPC(kReadEnd, high, low);
}

} // namespace

// Created on the first call and shared by all callers, so whatever one transfer stores replaces
// the content of the one before.
QByteArray &keypadImageBuffer()
{
    static QByteArray buffer(kMemoryBytes, '\0');
    return buffer;
}

KeypadLink::KeypadLink()
    : m_port(platform::SerialPort::create())
{ }

KeypadLink::~KeypadLink()
{
    // Frees the port for an owner that leaves without closing it, for instance after a write,
    // which keeps it open.
    FechaPortaSerial();
}

bool KeypadLink::AbrePortaSerial()
{
    if (m_port->isOpen()) {
        tellNoHelp(texts::SerialPortNotAvailable);
        return false;
    }
    m_port->setPortNumber(MyConf.intSerialPort);
    m_port->setSettings(QString::fromLatin1(kLineSettings));
    // Another program may be letting the port go: try again for a while.
    int waitedMs = 0;
    // The wait is counted in sleeps, not read from a clock: the 401st failed try brings it to 2005
    // ms and ends the loop.
    while (!m_port->open()) {
        platform::sleepMs(kOpenRetryMs);
        waitedMs += kOpenRetryMs;
        if (waitedMs > kOpenGiveUpMs) {
            qCInfo(lcCopy) << "the keypad port" << m_port->device()
                           << "could not be opened:" << m_port->errorString();
            return false;
        }
    }
    return true;
}

void KeypadLink::FechaPortaSerial()
{
    if (m_port->isOpen())
        m_port->close();
}

bool KeypadLink::isOpen() const
{
    return m_port->isOpen();
}

void KeypadLink::LimpaBuffersCopy()
{
    m_port->discardBuffers();
}

bool KeypadLink::send(const QByteArray &frame)
{
    return m_port->write(frame);
}

void KeypadLink::sendLast(const QByteArray &frame)
{
    if (!send(frame))
        qCWarning(lcCopy) << "the end frame did not reach the port whole";
    // The port has handed the bytes to the device; give the line their time before the
    // port closes, so the keypad receives the whole frame.
    const auto lineTime = frame.size() * m_port->settings().characterTime();
    // At 8E1 a character takes 11 bits, so 44 bytes at 19200 baud last about 25.2 ms; rounding up
    // gives 26, never too short a wait.
    platform::sleepMs(int(std::chrono::ceil<std::chrono::milliseconds>(lineTime).count()));
}

QByteArray KeypadLink::awaitReply()
{
    // A reply of fewer than 8 bytes counts as none, so callers see an empty array for silence and
    // for a fragment alike.
    if (!m_port->waitForBytes(kReplyBytes, m_replyTimeoutMs))
        return {};
    // A reply is the first 8 bytes; anything behind them goes with the clearing of the
    // buffers before the next frame.
    return m_port->readAll().left(kReplyBytes);
}

int KeypadLink::bytesWaiting() const
{
    return m_port->bytesWaiting();
}

RunResult KeypadLink::readMemory(QByteArray &image, int totalBytes, const Progress &progress)
{
    if (!AbrePortaSerial()) {
        tellNoHelp(texts::SerialPortNotAvailable);
        return RunResult::PortNotAvailable;
    }
    progress(0, totalBytes - 1);
    RunWaveFileIfPossible(QStringLiteral("ir_begin.wav"), true);
    // An Esc pressed before the run must not cancel it.
    platform::EscapeKey::clear();
    LimpaBuffersCopy();
    // The result is not checked: if the frame fails to go out, no reply comes and the wait below
    // ends as a time-out.
    send(MontaTelegramaHMIPC(kReadRequest, 0, 0));

    // The keypad chooses the addresses, so repeats and gaps are possible. Marking each one counts
    // a repeat once: if address 3 of 8 never comes, the count is 7 when address 7 ends the run.
    std::vector<bool> arrived(std::size_t(totalBytes), false);
    int arrivedCount = 0;
    int lastAddress = 0;
    RunResult result = RunResult::Done;
    for (;;) {
        if (platform::EscapeKey::wasPressed()) {
            result = RunResult::Cancelled;
            break;
        }
        const QByteArray reply = awaitReply();
        if (reply.isEmpty()) {
            qCInfo(lcCopy) << "no whole reply from the keypad after address" << lastAddress;
            result = RunResult::TimedOut;
            break;
        }
        const int address = replyAddress(reply, totalBytes);
        if (address < 0) {
            qCInfo(lcCopy) << "a keypad reply that cannot be trusted:" << reply.toHex(' ');
            result = RunResult::BadReply;
            break;
        }
        // replyAddress has already limited the index to below totalBytes, so image must be at
        // least that long.
        image[address] = reply.at(3);
        if (!arrived[std::size_t(address)]) {
            arrived[std::size_t(address)] = true;
            ++arrivedCount;
        }
        lastAddress = address;
        // Must stay before the acknowledge, which prompts the next reply; clearing afterwards
        // could drop that reply.
        LimpaBuffersCopy();
        // The last address ends the run even with gaps, and it gets the end frame below instead of
        // an acknowledge.
        if (address == totalBytes - 1) {
            progress(address, totalBytes - 1);
            if (arrivedCount != totalBytes) {
                qCInfo(lcCopy) << "the keypad ended the read with" << totalBytes - arrivedCount
                               << "addresses never sent";
                result = RunResult::BadReply;
            }
            break;
        }
        quint8 high = 0;
        quint8 low = 0;
        ConvertIntegerToByteHighLow(address, high, low);
        send(MontaTelegramaHMIPC(kReadAcknowledge, high, low));
        progress(address, totalBytes - 1);
    }
    // Every end tells the keypad to leave the transfer.
    sendLast(endOfRead(lastAddress));
    progress(0, totalBytes - 1);
    // The port is closed before the message, so it is not held while the box is showing.
    FechaPortaSerial();
    if (result == RunResult::TimedOut || result == RunResult::BadReply)
        tellNoHelp(texts::SerialCommunicationError);
    return result;
}

bool KeypadLink::LeBytesDaHMI(QByteArray &image, int totalBytes, const Progress &progress)
{
    // Esc and every fault look the same here; a caller that must tell them apart uses readMemory.
    return readMemory(image, totalBytes, progress) == RunResult::Done;
}

RunResult KeypadLink::writeMemory(const QByteArray &image, const Progress &progress)
{
    platform::EscapeKey::clear();
    // An empty image gives -1, so the loop is skipped and the run counts as Done.
    const int last = int(image.size()) - 1;
    for (int address = 0; address <= last;) {
        if (platform::EscapeKey::wasPressed())
            return RunResult::Cancelled;
        // The reply test does not compare addresses, so a late reply left in the buffer would pass
        // as the acknowledge of this byte.
        LimpaBuffersCopy();
        quint8 high = 0;
        quint8 low = 0;
        ConvertIntegerToByteHighLow(address, high, low);
        send(MontaTelegramaPCHMI(kWriteData, quint8(image.at(address)), high, low));
        const QByteArray reply = awaitReply();
        // Only a refused byte is repeated; silence ends the run at once.
        if (reply.isEmpty()) {
            qCInfo(lcCopy) << "no whole reply from the keypad at address" << address;
            return RunResult::TimedOut;
        }
        // A refused byte is sent again, whatever its address; the progress steps back.
        if (!TestProtocolTarvenholdToHMI(reply)) {
            // A refusal at address 5 shows 4, and at 0 it stays 0. The address itself is
            // unchanged, and the repeat passes the Esc test again, so constant refusals can still
            // be stopped.
            progress(std::max(address - 1, 0), last);
            continue;
        }
        progress(address, last);
        ++address;
    }
    return RunResult::Done;
}

} // namespace keypad
