/*
 * Answers a program's keypad copy over a pseudo-terminal: the thread in run() gathers bytes into
 * 44-byte frames, handleFrame() checks, logs and answers them, and the answers queue until they
 * fall due. Callers share memory, faults, pacing, logs and outgoing messages with that thread
 * under m_mutex, and an eventfd gets it out of its wait. start() opens the line before launching
 * the thread; stop() joins the thread before closing the line. A read keeps its place through the
 * address in each acknowledge, so between frames only the state of a swap is remembered.
 */
#include "KeypadSimulator.h"

#include "LineHelpers.h"
#include "PortMapping.h"

#include <QFile>
#include <QLoggingCategory>
#include <QSaveFile>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/prctl.h>
#include <unistd.h>
#include <utility>

Q_DECLARE_LOGGING_CATEGORY(lcSim)

namespace sim {

namespace {

constexpr int kFrameBytes = 44;
constexpr int kReplyBytes = 8;
constexpr int kShortReplyBytes = 5;
constexpr quint8 kStx = 2;
constexpr quint8 kEtx = 3;
constexpr quint8 kAck = 6;
constexpr quint8 kNak = 21;
constexpr quint8 kMarker = 140;
// A frame left unfinished this long is dropped: the PC sends a frame in one go.
constexpr std::int64_t kFrameGapNs = 100'000'000;

// Both ends are included: (1, 6) covers six bytes.
quint8 xorOf(const QByteArray &bytes, int from, int to)
{
    quint8 check = 0;
    for (int i = from; i <= to; ++i)
        check ^= quint8(bytes.at(i));
    return check;
}

// `third` is the memory byte when answering a read, and ACK or NAK when answering a write. For
// example reply(kAck, 300) gives 02 00 00 06 01 2C 03 28, where 0x012C is 300 and 0x28 is the XOR
// of the six bytes before it, the leading 02 left out.
QByteArray reply(quint8 third, int address)
{
    QByteArray bytes(kReplyBytes, '\0');
    bytes[0] = char(kStx);
    bytes[3] = char(third);
    bytes[4] = char((address >> 8) & 0xFF);
    bytes[5] = char(address & 0xFF);
    bytes[6] = char(kEtx);
    bytes[7] = char(xorOf(bytes, 1, 6));
    return bytes;
}

// Needs a whole 44-byte frame, which handleFrame() has already checked. The command byte decides
// first, so a write whose data happens to be 6 is not taken for an acknowledge. A command other
// than 0, 1 or 2 keeps the default kind Other.
KeypadFrame classify(const QByteArray &bytes)
{
    KeypadFrame frame;
    frame.bytes = bytes;
    frame.data = quint8(bytes.at(39));
    frame.address = quint8(bytes.at(40)) * 256 + quint8(bytes.at(41));
    const int command = quint8(bytes.at(34));
    // Text here means at least one non-zero byte among bytes 1 to 32; it matters only for command
    // 0, where it tells a test frame from an end frame.
    const bool hasText = bytes.mid(1, 32).count('\0') != 32;
    using Kind = KeypadFrame::Kind;
    if (command == 2)
        frame.kind = frame.data == kAck ? Kind::ReadAcknowledge : Kind::ReadRequest;
    else if (command == 1)
        frame.kind = Kind::WriteData;
    else if (command == 0 && hasText)
        frame.kind = Kind::Test;
    else if (command == 0)
        frame.kind = frame.data == kAck ? Kind::ReadEnd : Kind::WriteEnd;
    return frame;
}

} // namespace

// Adds to the faults already there: skip, swap and refuse collect addresses, while the other kinds
// overwrite their earlier value. On false `faults` is unchanged. The number is read before the
// kind, so text without "=" is reported as lacking a number.
bool addKeypadFault(KeypadFaults &faults, const QString &text, QString *error)
{
    const QString kind = text.section(u'=', 0, 0).trimmed();
    const QString argument = text.section(u'=', 1).trimmed();
    const bool always = argument.endsWith(QLatin1String(":always"));
    bool ok = false;
    const int number = (always ? argument.chopped(7) : argument).toInt(&ok);
    if (!ok || number < 0) {
        if (error)
            *error = QStringLiteral("a keypad fault needs a number: %1").arg(text);
        return false;
    }
    if (kind == QLatin1String("first"))
        faults.firstAddress = number;
    else if (kind == QLatin1String("skip"))
        faults.skipped.insert(number);
    else if (kind == QLatin1String("swap"))
        faults.swapped.insert(number);
    else if (kind == QLatin1String("short"))
        faults.shortReplyAt = number;
    else if (kind == QLatin1String("trail"))
        faults.trailingAt = number;
    else if (kind == QLatin1String("silent-after"))
        faults.silentAfter = number;
    else if (kind == QLatin1String("refuse"))
        faults.refusals[number] = always ? -1 : 1;
    else if (kind == QLatin1String("delay"))
        faults.delayMs = number;
    else {
        if (error)
            *error = QStringLiteral("unknown keypad fault: %1").arg(text);
        return false;
    }
    return true;
}

// Owns the three descriptors. They start at -1, so a line that opened only in part can still be
// destroyed.
struct KeypadSimulator::Line
{
    int master = -1;
    int slave = -1; // held so that the program's closing the port never hangs the line up
    int wake = -1;

    ~Line()
    {
        closeIfOpen(wake);
        closeIfOpen(slave);
        closeIfOpen(master);
    }

    bool open(QString *path, QString *error)
    {
        if (!openRawPseudoTerminal(master, slave, B19200, path, error))
            return false;
        // The eventfd adds up its writes, so several wake-ups before the thread looks become one
        // readable event, cleared by one read.
        wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        return wake >= 0;
    }

    void send(const QByteArray &bytes) const { sendAll(master, bytes); }
    QByteArray receive() const { return receiveAll(master); }

    void wakeUp() const
    {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto n = ::write(wake, &one, sizeof one);
    }
};

// Pads with 0xFF or cuts to exactly 2048 bytes, as setMemory() does. The bounds checks in
// readReply() and handleFrame() rely on this size.
KeypadSimulator::KeypadSimulator(QByteArray memory)
    : m_memory(memory.leftJustified(kMemoryBytes, char(0xFF), true))
{ }

KeypadSimulator::~KeypadSimulator()
{
    stop();
}

// Does nothing but return true when already started. A failed open leaves the previous line and
// device path as they were. The thread comes last because run() uses m_line and m_stopping from
// its first lines.
bool KeypadSimulator::start(QString *error)
{
    if (m_thread.joinable())
        return true;
    auto line = std::make_unique<Line>();
    QString path;
    if (!line->open(&path, error))
        return false;
    m_line = std::move(line);
    m_devicePath = path;
    m_stopping = false;
    m_thread = std::thread([this] { run(); });
    return true;
}

void KeypadSimulator::stop()
{
    if (!m_thread.joinable())
        return;
    // The flag goes first: woken before it was set, the loop could find it still false and go back
    // to a wait with no time limit. The line is freed only after the join, because the thread
    // polls its descriptors until then. Replies not yet due are dropped.
    m_stopping = true;
    m_line->wakeUp();
    m_thread.join();
    m_line.reset();
}

// Call after start(), which sets the device path.
void KeypadSimulator::mapToPort(int portNumber) const
{
    mapPortToDevice(portNumber, m_devicePath);
}

QByteArray KeypadSimulator::memory() const
{
    std::lock_guard lock(m_mutex);
    return m_memory;
}

void KeypadSimulator::setMemory(const QByteArray &memory)
{
    std::lock_guard lock(m_mutex);
    m_memory = memory.leftJustified(kMemoryBytes, char(0xFF), true);
}

bool KeypadSimulator::loadMemory(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.exists()) {
        setMemory(QByteArray(kMemoryBytes, char(0xFF)));
        return true;
    }
    // A file that cannot be opened counts as empty and so fails the size check too. The current
    // memory is replaced only once the size is right.
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (bytes.size() != kMemoryBytes) {
        if (error)
            *error = QStringLiteral("%1: a keypad memory file holds exactly 2048 bytes").arg(path);
        return false;
    }
    setMemory(bytes);
    return true;
}

// Writes a copy, so the lock is not held during file access. QSaveFile replaces the old file only
// at commit(), so a failed save leaves it intact.
bool KeypadSimulator::saveMemory(const QString &path) const
{
    QSaveFile file(path);
    const QByteArray bytes = memory();
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

void KeypadSimulator::setFaults(const KeypadFaults &faults)
{
    std::lock_guard lock(m_mutex);
    m_faults = faults;
    // The reply count restarts, so silentAfter = 10 allows ten replies from this call on, not from
    // the start of the run.
    m_swappedDone.clear();
    m_repliesSent = 0;
}

void KeypadSimulator::setPacing(const KeypadPacing &pacing)
{
    std::lock_guard lock(m_mutex);
    m_pacing = pacing;
}

// The bytes go out on the loop's next pass, without pacing or delay, and so ahead of replies still
// waiting for their time. Bytes queued before start() are sent once the thread runs.
void KeypadSimulator::sendMessage(const QByteArray &bytes)
{
    {
        std::lock_guard lock(m_mutex);
        m_toSend.append(bytes);
    }
    if (m_line)
        m_line->wakeUp();
}

// The sink runs without the lock and may call memory() or saveMemory(). It must not call stop(),
// which would make the thread join itself.
void KeypadSimulator::setWriteEndSink(std::function<void()> sink)
{
    std::lock_guard lock(m_mutex);
    m_writeEndSink = std::move(sink);
}

QList<KeypadFrame> KeypadSimulator::frames() const
{
    std::lock_guard lock(m_mutex);
    return m_frames;
}

QStringList KeypadSimulator::violations() const
{
    std::lock_guard lock(m_mutex);
    return m_violations;
}

void KeypadSimulator::clearLog()
{
    std::lock_guard lock(m_mutex);
    m_frames.clear();
    m_violations.clear();
}

// `count` is the total in the log since the last clearLog(), not the number of new frames: with 3
// logged, wait for 4 to see the next. Refused frames do not count. On return a written byte is
// already in memory, as handleFrame() keeps the lock throughout, but its reply may still be
// queued.
bool KeypadSimulator::waitForFrames(qsizetype count, int timeoutMs) const
{
    std::unique_lock lock(m_mutex);
    return m_logged.wait_for(
        lock, std::chrono::milliseconds(timeoutMs), [&] { return m_frames.size() >= count; });
}

bool KeypadSimulator::catchUp(int timeoutMs) const
{
    if (!m_thread.joinable())
        return false;
    // The wake-up is needed because the loop may be waiting without a time limit.
    return m_catchUp.wait([this] { m_line->wakeUp(); }, timeoutMs);
}

// With the lock held.
std::optional<QByteArray> KeypadSimulator::readReply(int address)
{
    // The count is shared with write replies; a value of 0 silences the keypad from the first
    // frame.
    if (m_faults.silentAfter && m_repliesSent >= *m_faults.silentAfter)
        return std::nullopt;
    ++m_repliesSent;
    // An address beyond the memory, as "first=3000" can ask for, is sent with data 0.
    const quint8 data = address < kMemoryBytes ? quint8(m_memory.at(address)) : 0;
    QByteArray bytes = reply(data, address);
    if (m_faults.shortReplyAt == address)
        bytes.truncate(kShortReplyBytes);
    if (m_faults.trailingAt == address)
        bytes.append(QByteArray::fromHex("025503")); // in the same write as the reply
    return bytes;
}

// With the lock held.
std::optional<QByteArray> KeypadSimulator::handleFrame(const QByteArray &bytes)
{
    // The first failed check names the violation. A refused frame enters neither m_frames nor the
    // state of a read.
    QString violation;
    if (quint8(bytes.at(0)) != kStx)
        violation = QStringLiteral("no STX");
    else if (quint8(bytes.at(33)) != kMarker)
        violation = QStringLiteral("byte 33 is %1, not 140").arg(quint8(bytes.at(33)));
    else if (quint8(bytes.at(42)) != kEtx)
        violation = QStringLiteral("no ETX");
    else if (xorOf(bytes, 1, 42) != quint8(bytes.at(43)))
        violation = QStringLiteral("check byte %1, expected %2")
                        .arg(quint8(bytes.at(43)))
                        .arg(xorOf(bytes, 1, 42));
    if (!violation.isEmpty()) {
        m_violations << violation + QStringLiteral(": ") + QString::fromLatin1(bytes.toHex(' '));
        qCInfo(lcSim).noquote() << "keypad: frame refused," << m_violations.last();
        return std::nullopt;
    }
    const KeypadFrame frame = classify(bytes);
    m_frames << frame;
    m_logged.notify_all();

    using Kind = KeypadFrame::Kind;
    switch (frame.kind) {
    case Kind::ReadRequest:
        // A new read forgets a swap left halfway, so its swapped addresses are held back afresh.
        m_swappedDone.clear();
        m_heldBack.reset();
        m_resumeAt.reset();
        return readReply(m_faults.firstAddress.value_or(0));
    // With 3 swapped, acknowledge 2 holds 3 back and gets 4; acknowledge 4 notes 5 as the place to
    // resume and gets 3; acknowledge 3 gets 5. m_swappedDone keeps an address from being held back
    // twice in one read.
    case Kind::ReadAcknowledge: {
        int next = frame.address + 1;
        // m_resumeAt is set only while m_heldBack has a value and both are reset together, so the
        // dereference holds.
        if (m_resumeAt && frame.address == *m_heldBack) {
            next = *m_resumeAt;
            m_heldBack.reset();
            m_resumeAt.reset();
        } else if (m_heldBack && frame.address == *m_heldBack + 1) {
            m_resumeAt = frame.address + 1;
            next = *m_heldBack;
        } else if (m_faults.swapped.count(next) && !m_swappedDone.count(next)) {
            m_swappedDone.insert(next);
            m_heldBack = next;
            ++next;
        }
        // Runs after the swap has chosen an address: with 5 and 6 skipped, acknowledge 4 gets 7.
        while (m_faults.skipped.count(next))
            ++next;
        // Acknowledging the last address, 2047, gets no reply.
        if (next >= kMemoryBytes)
            return std::nullopt;
        return readReply(next);
    }
    case Kind::WriteData: {
        // Tested before anything is stored, so a write met with silence leaves the memory
        // unchanged.
        if (m_faults.silentAfter && m_repliesSent >= *m_faults.silentAfter)
            return std::nullopt;
        ++m_repliesSent;
        auto refusal = m_faults.refusals.find(frame.address);
        // A refused byte is not stored. "refuse=100" starts at 1: the first write to 100 gets NAK
        // and lowers it to 0, and the next is accepted. A count of -1 is never lowered.
        if (refusal != m_faults.refusals.end() && refusal->second != 0) {
            if (refusal->second > 0)
                --refusal->second;
            return reply(kNak, frame.address);
        }
        if (frame.address < kMemoryBytes)
            m_memory[frame.address] = char(frame.data);
        return reply(kAck, frame.address);
    }
    case Kind::WriteEnd:
        m_writeEnded = true; // the sink runs once the lock is let go
        return std::nullopt;
    case Kind::ReadEnd:
    case Kind::Test:
    case Kind::Other:
        return std::nullopt;
    }
    return std::nullopt;
}

void KeypadSimulator::run()
{
    // Timer slack belongs to the calling thread, so it is set here; Linux's usual 50 microseconds
    // would let replies leave later than their deadline.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    QByteArray pending;
    std::int64_t firstByteNs = 0;
    std::deque<std::pair<std::int64_t, QByteArray>> outgoing; // by deadline
    pollfd fds[2] = {{m_line->master, POLLIN, 0}, {m_line->wake, POLLIN, 0}};
    while (!m_stopping) {
        std::int64_t now = nowNs();
        while (!outgoing.empty() && outgoing.front().first <= now) {
            m_line->send(outgoing.front().second);
            outgoing.pop_front();
        }
        {
            // Taken out under the lock but sent without it, so a slow line does not hold up
            // callers.
            QByteArray own;
            {
                std::lock_guard lock(m_mutex);
                own.swap(m_toSend);
            }
            if (!own.isEmpty())
                m_line->send(own);
        }
        // Measured from the frame's first byte, not its latest. At 19200 baud and 11 bits a
        // character, 44 bytes take about 25 ms, well within the 100 ms.
        if (!pending.isEmpty() && now - firstByteNs > kFrameGapNs) {
            std::lock_guard lock(m_mutex);
            m_violations << QStringLiteral("frame cut short after %1 bytes: %2")
                                .arg(pending.size())
                                .arg(QString::fromLatin1(pending.toHex(' ')));
            pending.clear();
        }
        std::optional<std::int64_t> deadline;
        if (!outgoing.empty())
            deadline = outgoing.front().first;
        // The extra nanosecond matches the strict comparison above: at exactly 100 ms the frame is
        // not yet dropped, and the loop would spin with a wait of zero.
        if (!pending.isEmpty() && (!deadline || firstByteNs + kFrameGapNs < *deadline))
            deadline = firstByteNs + kFrameGapNs + 1;
        timespec wait{};
        if (deadline) {
            const std::int64_t left = std::max<std::int64_t>(*deadline - now, 0);
            wait.tv_sec = left / 1'000'000'000;
            wait.tv_nsec = left % 1'000'000'000;
        }
        // With neither a reply nor a partial frame waiting there is no time limit. ppoll() takes
        // nanoseconds, where poll() would round to milliseconds.
        if (::ppoll(fds, 2, deadline ? &wait : nullptr, nullptr) < 0) {
            if (errno == EINTR)
                continue;
            qCWarning(lcSim) << "the keypad's wait failed:" << std::strerror(errno);
            return;
        }
        std::uint64_t count = 0;
        if (fds[1].revents & POLLIN) [[maybe_unused]]
            const auto n = ::read(m_line->wake, &count, sizeof count);
        // A catch-up asked for before this read covers every byte written before it was
        // asked: reading the line hands over what the kernel still holds for it.
        const std::uint64_t catchUps = m_catchUp.asked();
        // A pending catch-up goes on to the read even when the line shows no data, so that it gets
        // its answer below.
        if (!(fds[0].revents & POLLIN) && !m_catchUp.pending(catchUps))
            continue;
        const QByteArray bytes = m_line->receive();
        now = nowNs();
        for (const char byte : bytes) {
            if (pending.isEmpty()) {
                // Only the first byte of a frame must be STX; later bytes of value 2 are content.
                // Each stray byte is logged as a violation of its own.
                if (quint8(byte) != kStx) {
                    std::lock_guard lock(m_mutex);
                    m_violations << QStringLiteral("byte %1 outside a frame").arg(quint8(byte));
                    continue;
                }
                firstByteNs = now;
            }
            pending.append(byte);
            if (pending.size() < kFrameBytes)
                continue;
            std::optional<QByteArray> answer;
            std::int64_t due = now;
            std::function<void()> writeEnded;
            {
                std::lock_guard lock(m_mutex);
                answer = handleFrame(pending);
                // Counts from the frame's first byte, as if both frame and reply crossed a real
                // line: 52 characters of 572,916 ns put the reply about 29.8 ms after that byte.
                if (m_pacing.enabled)
                    due = firstByteNs + (kFrameBytes + kReplyBytes) * m_pacing.characterNs();
                // Widened before multiplying, since 3000 ms in nanoseconds already exceeds an int.
                due += std::int64_t(m_faults.delayMs) * 1'000'000;
                if (std::exchange(m_writeEnded, false))
                    writeEnded = m_writeEndSink;
            }
            // Called outside the block above because the mutex is not recursive: a sink that reads
            // the memory would deadlock under it.
            if (writeEnded)
                writeEnded();
            pending.clear();
            if (answer)
                outgoing.emplace_back(due, *answer);
        }
        // Comes after the byte loop, so the frames are logged and their sinks have run; their
        // replies may still be queued.
        m_catchUp.answer(catchUps);
    }
}

} // namespace sim
