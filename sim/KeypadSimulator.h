#pragma once

#include "LineCatchUp.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

namespace sim {

// A drive's detachable keypad on a pseudo-terminal: its 2048-byte memory and its side of
// the copy protocol (44-byte frames from the PC, 8-byte replies, 19200 baud 8E1).
//
//   sim::KeypadSimulator keypad(memory);          // 2048 bytes; 0xFF (empty) without
//   ASSERT_TRUE(keypad.start());
//   keypad.mapToPort(5);                           // the program's port 5 reaches it
//   keypad.setFaults({.firstAddress = 7});
//   ... the code under test reads or writes the keypad's memory ...
//   EXPECT_EQ(keypad.memory(), expected);
//   keypad.frames();                               // every frame received, in order
//
// What the keypad does:
// - every frame is checked: STX, byte 33 = 140, ETX and the XOR of bytes 1..42; a frame
//   that fails is logged as a violation and not answered;
// - a read request is answered with address 0, each read acknowledge of address a with
//   a + 1: STX, 0, 0, the byte, address high, address low, ETX, XOR of bytes 1..6; a read
//   end frame ends the read;
// - a write frame stores its byte and is answered STX, 0, 0, ACK, address, ETX (NAK 21 in
//   place of ACK when refused); a write end frame is logged;
// - the test frame is logged; sendMessage() puts a message of the keypad's own on the line.
// It runs on a thread of its own; every operation may be called from any thread.

// The named ways a keypad misbehaves.
struct KeypadFaults
{
    std::optional<int> firstAddress; // a read request is answered with this address
    std::set<int> skipped; // addresses a read never sends (it goes on with the next)
    std::set<int> swapped; // address A is sent after A + 1
    std::optional<int> shortReplyAt; // the reply of this address is cut to 5 bytes
    std::optional<int> trailingAt; // the reply of this address has 3 stray bytes behind it
    std::optional<int> silentAfter; // no reply once this many have been sent
    std::map<int, int> refusals; // write address -> times refused (-1: always)
    int delayMs = 0; // each reply leaves this much later
};

// One fault in the form of the program's --keypad-fault: "first=7", "skip=3", "swap=3",
// "short=2", "trail=2", "silent-after=10", "refuse=100" (once), "refuse=100:always", "delay=50".
// False, with the reason, for anything else.
bool addKeypadFault(KeypadFaults &faults, const QString &text, QString *error);

struct KeypadFrame
{
    enum class Kind { ReadRequest, ReadAcknowledge, ReadEnd, WriteData, WriteEnd, Test, Other };
    Kind kind = Kind::Other;
    int address = 0;
    quint8 data = 0;
    QByteArray bytes;
};

// Line pacing of the keypad's replies: each reply ends when it would have on a real line.
struct KeypadPacing
{
    bool enabled = false;
    int baud = 19200;
    int bitsPerCharacter = 11; // start, 8 data, parity, stop
    std::int64_t characterNs() const
    {
        return std::int64_t(bitsPerCharacter) * 1'000'000'000 / baud;
    }
};

class KeypadSimulator
{
public:
    static constexpr int kMemoryBytes = 2048;

    explicit KeypadSimulator(QByteArray memory = QByteArray(kMemoryBytes, char(0xFF)));
    ~KeypadSimulator();
    KeypadSimulator(const KeypadSimulator &) = delete;
    KeypadSimulator &operator=(const KeypadSimulator &) = delete;

    bool start(QString *error = nullptr);
    void stop();
    QString devicePath() const { return m_devicePath; }
    void mapToPort(int portNumber) const;

    QByteArray memory() const;
    void setMemory(const QByteArray &memory);
    // A memory file: exactly 2048 bytes. A missing file leaves the memory empty (0xFF).
    bool loadMemory(const QString &path, QString *error = nullptr);
    bool saveMemory(const QString &path) const;

    void setFaults(const KeypadFaults &faults);
    void setPacing(const KeypadPacing &pacing);
    // Sends bytes of the keypad's own (its test-mode messages).
    void sendMessage(const QByteArray &bytes);
    // Called on the simulator's thread after each write end frame (the program saves the
    // memory then).
    void setWriteEndSink(std::function<void()> sink);

    QList<KeypadFrame> frames() const;
    QStringList violations() const;
    void clearLog();
    // Blocks until `count` frames have come or the time-out passes.
    bool waitForFrames(qsizetype count, int timeoutMs) const;
    // Blocks until the keypad has read and handled every byte written to its line before
    // the call, so frames() holds every whole frame sent so far; false when the time-out
    // passes first. What a test checks "nothing more was sent" against.
    bool catchUp(int timeoutMs) const;

private:
    struct Line;
    void run();
    std::optional<QByteArray> handleFrame(const QByteArray &frame);
    std::optional<QByteArray> readReply(int address);

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_logged;
    QByteArray m_memory;
    KeypadFaults m_faults;
    KeypadPacing m_pacing;
    QList<KeypadFrame> m_frames;
    QStringList m_violations;
    std::set<int> m_swappedDone;
    std::optional<int> m_heldBack; // a swapped address, sent after the next one
    std::optional<int> m_resumeAt; // where the read goes on after the held-back address
    int m_repliesSent = 0;
    std::function<void()> m_writeEndSink;
    bool m_writeEnded = false;
    QByteArray m_toSend;
    mutable LineCatchUp m_catchUp{m_mutex, m_logged};
    std::unique_ptr<Line> m_line;
    QString m_devicePath;
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};

} // namespace sim
