#pragma once

#include <QByteArray>
#include <functional>
#include <memory>

namespace platform {
class SerialPort;
}

// The keypad on the PC's serial port: the port of the options at "19200,e,8,1", the
// frames of KeypadFrames.h one at a time, each reply awaited on the port with the time
// left (never spinning), and the two runs over the keypad's memory.
//
//   keypad::KeypadLink link;
//   QByteArray image(keypad::kMemoryBytes, '\0');
//   if (link.LeBytesDaHMI(image, 8, progress)) ...
//
// Everything runs on the GUI thread. Records: AbrePortaSerial reads MyConf.
namespace keypad {

// How a run over the keypad's memory ended.
enum class RunResult {
    Done,
    PortNotAvailable, // the port could not be opened (or was open already)
    TimedOut, // no whole reply within the reply time-out
    BadReply, // a read reply that cannot be trusted, or a read that missed addresses
    Cancelled, // Esc
};

class KeypadLink
{
public:
    static constexpr int kReplyTimeoutMs = 2000;
    static constexpr int kOpenRetryMs = 5;
    static constexpr int kOpenGiveUpMs = 2000;

    // (value, maximum) after each frame exchanged; the window shows it as its progress.
    using Progress = std::function<void(int value, int maximum)>;

    KeypadLink();
    ~KeypadLink();
    KeypadLink(const KeypadLink &) = delete;
    KeypadLink &operator=(const KeypadLink &) = delete;

    // Tests shorten the wait for a reply; the keypad's own is kReplyTimeoutMs.
    void setReplyTimeoutMs(int milliseconds) { m_replyTimeoutMs = milliseconds; }

    // Opens the port; a busy or missing port is tried again every 5 ms for 2 s. Text 1006
    // when it is open already (a test mode runs); false without a message when it cannot
    // be opened.
    bool AbrePortaSerial();
    // Closes the port when it is open; what was handed to it is sent first.
    void FechaPortaSerial();
    bool isOpen() const;

    // Drops received bytes and any not yet sent (before a new frame).
    void LimpaBuffersCopy();
    // Hands the frame to the port; false when the port took it not whole.
    bool send(const QByteArray &frame);
    // Sends a frame that no reply follows and waits until it has left the PC.
    void sendLast(const QByteArray &frame);
    // The next 8 bytes from the keypad, waiting on the port at most the reply time-out;
    // empty when they did not all come. Bytes that came behind them are dropped.
    QByteArray awaitReply();
    // Bytes waiting now (the test mode's receive handler).
    int bytesWaiting() const;

    // Reads keypad addresses 0..totalBytes-1 into `image` (2048 bytes). The keypad names
    // each address; only a reply whose first 8 bytes have STX and ETX in place and an
    // address below totalBytes is taken. Done only when every address arrived and the keypad named
    // the last; any other end sends the read end frame, so the keypad leaves the transfer.
    // Messages: 1006 when the port cannot be opened, 1001 on a time-out or a reply that
    // cannot be trusted; none on Esc. The port is closed on every path.
    RunResult readMemory(QByteArray &image, int totalBytes, const Progress &progress);
    // LeBytesDaHMI: readMemory, true when Done.
    bool LeBytesDaHMI(QByteArray &image, int totalBytes, const Progress &progress);

    // Writes the 2048 bytes of `image` into the keypad on an open port, each frame sent
    // again until the keypad acknowledges it (address 0 as every other), Esc or a
    // time-out. Done when every address was acknowledged. No message; the port stays
    // open for the end frame.
    RunResult writeMemory(const QByteArray &image, const Progress &progress);

private:
    std::unique_ptr<platform::SerialPort> m_port;
    int m_replyTimeoutMs = kReplyTimeoutMs;
};

// The keypad image buffer of the library: the last memory read from or sent to a keypad.
QByteArray &keypadImageBuffer();

} // namespace keypad
