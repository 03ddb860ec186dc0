#include "SimulatedNetwork.h"

#include "FrameParser.h"
#include "LineHelpers.h"
#include "PortMapping.h"

#include <QLoggingCategory>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/prctl.h>
#include <sys/timerfd.h>
#include <unistd.h>

Q_DECLARE_LOGGING_CATEGORY(lcSim)

namespace sim {

namespace {

// A frame left unfinished this long is dropped: the master sends a request in one go,
// so a gap this long means the rest will never come.
constexpr std::int64_t kFrameGapNs = 100'000'000;
// How much a flood offers the line at a time.
constexpr qsizetype kFloodBlock = 4096;

} // namespace

struct SimulatedNetwork::Line
{
    int master = -1;
    int slave = -1; // held so that the program's closing the port never hangs the line up
    int wake = -1; // eventfd: stop
    int timer = -1; // timerfd: the next deadline, absolute on the monotonic clock

    ~Line()
    {
        closeIfOpen(timer);
        closeIfOpen(wake);
        closeIfOpen(slave);
        closeIfOpen(master);
    }

    bool open(QString *path, QString *error)
    {
        if (!openRawPseudoTerminal(master, slave, B9600, path, error))
            return false;
        wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        timer = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
        if (wake < 0 || timer < 0)
            return fail(error, "cannot create the simulator's timer");
        return true;
    }

    static bool fail(QString *error, const char *what)
    {
        if (error)
            *error = QStringLiteral("%1: %2").arg(
                QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }

    void arm(std::optional<std::int64_t> deadlineNs) const
    {
        itimerspec deadline{};
        if (deadlineNs) {
            // Zero would disarm the timer; a deadline already past fires at once.
            const std::int64_t at = std::max<std::int64_t>(*deadlineNs, 1);
            deadline.it_value.tv_sec = at / 1'000'000'000;
            deadline.it_value.tv_nsec = at % 1'000'000'000;
        }
        timerfd_settime(timer, TFD_TIMER_ABSTIME, &deadline, nullptr);
    }

    // `noisy`: line faults are sending too, so a full line is what they meant.
    void send(const QByteArray &bytes, bool noisy) const
    {
        // The slave's input queue is full: nobody has read for a long time.
        if (!sendAll(master, bytes) && !noisy)
            qCWarning(lcSim) << "answer dropped, the line is full";
    }

    // Garbage of a line fault: what the line takes now, the rest is never sent.
    void sendNoise(const QByteArray &bytes) const
    {
        while (::write(master, bytes.constData(), size_t(bytes.size())) < 0 && errno == EINTR) { }
    }

    QByteArray receive() const { return receiveAll(master); }
};

SimulatedNetwork::SimulatedNetwork(NetworkDescription description)
    : m_network(description)
    , m_pacing(description.pacing)
{
    m_network.setLogSink([this](const LoggedRequest &entry) {
        if (m_sink)
            m_sink(entry);
        m_logged.notify_all();
    });
}

SimulatedNetwork::~SimulatedNetwork()
{
    stop();
}

bool SimulatedNetwork::start(QString *error)
{
    if (isRunning())
        return true;
    auto line = std::make_unique<Line>();
    QString path;
    if (!line->open(&path, error))
        return false;
    m_line = std::move(line);
    m_devicePath = path;
    m_stopping = false;
    {
        std::lock_guard lock(m_mutex);
        m_network.setStartNs(nowNs());
    }
    m_thread = std::thread([this] { run(); });
    return true;
}

void SimulatedNetwork::stop()
{
    if (!isRunning())
        return;
    m_stopping = true;
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(m_line->wake, &one, sizeof one);
    m_thread.join();
    m_line.reset();
}

void SimulatedNetwork::mapToPort(int portNumber) const
{
    mapPortToDevice(portNumber, m_devicePath);
}

void SimulatedNetwork::run()
{
    struct Chunk
    {
        QByteArray bytes;
        std::uint64_t exchange = 0;
        bool endsSoundReply = false;
    };
    // A line keeps time: the kernel may otherwise fire the deadline timer up to 50 µs late
    // to gather wake-ups, and the last character of an answer would come that much late.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    std::multimap<std::int64_t, Chunk> outgoing; // by deadline; equal ones keep their order
    std::int64_t lineFreeNs = 0;
    FrameParser parser;

    const auto queue = [&](const Reply &reply, const FrameParser::Frame &frame,
                           std::int64_t receivedNs, const Pacing &pacing) {
        if (reply.bytes.isEmpty())
            return;
        const std::int64_t delayNs = std::int64_t(reply.delayMs) * 1'000'000;
        if (!pacing.enabled) {
            outgoing.emplace(receivedNs + delayNs, Chunk{reply.bytes, reply.exchange, reply.sound});
            return;
        }
        // The request took its own length in characters to arrive; the answer starts
        // then, and each character leaves when it would have arrived on the line.
        const std::int64_t character = pacing.characterNs();
        const std::int64_t start = std::max(
            frame.firstByteNs + std::int64_t(frame.bytes.size()) * character + delayNs, lineFreeNs);
        const qsizetype count = reply.bytes.size();
        for (qsizetype i = 0; i < count; ++i) {
            outgoing.emplace(start + (i + 1) * character,
                Chunk{reply.bytes.mid(i, 1), reply.exchange, reply.sound && i == count - 1});
        }
        lineFreeNs = start + count * character;
    };

    pollfd fds[3]
        = {{m_line->master, POLLIN, 0}, {m_line->wake, POLLIN, 0}, {m_line->timer, POLLIN, 0}};
    LineNoise noise;
    std::optional<std::int64_t> nextDripNs;
    qsizetype dripped = 0;
    while (!m_stopping) {
        const std::int64_t now = nowNs();
        const bool noisy = !noise.flood.isEmpty() || noise.dripMs > 0;
        while (!outgoing.empty() && outgoing.begin()->first <= now) {
            const auto node = outgoing.extract(outgoing.begin());
            m_line->send(node.mapped().bytes, noisy);
            if (node.mapped().endsSoundReply) {
                std::lock_guard lock(m_mutex);
                m_network.delivered(node.mapped().exchange);
            }
        }
        std::optional<std::int64_t> deadline;
        {
            std::lock_guard lock(m_mutex);
            m_network.runDueActions(now);
            if (const auto cut = parser.expire(now, kFrameGapNs))
                m_network.handleCutShort(cut->bytes, now);
            deadline = m_network.nextActionDueNs();
            noise = m_network.lineNoise();
        }
        const auto earliest = [&deadline](std::optional<std::int64_t> other) {
            if (other && (!deadline || *other < *deadline))
                deadline = other;
        };
        if (!outgoing.empty())
            earliest(outgoing.begin()->first);
        earliest(parser.expiryNs(kFrameGapNs));

        // A drip keeps its own beat, whatever else goes on the line.
        if (noise.dripMs <= 0) {
            nextDripNs.reset();
        } else {
            const std::int64_t beat = std::int64_t(noise.dripMs) * 1'000'000;
            if (!nextDripNs) {
                nextDripNs = now + beat;
            } else if (*nextDripNs <= now) {
                m_line->sendNoise(noise.drip.mid(dripped++ % noise.drip.size(), 1));
                // Beats missed while the thread was held up are not made up in a burst.
                nextDripNs = *nextDripNs + beat > now ? *nextDripNs + beat : now + beat;
            }
            earliest(nextDripNs);
        }
        m_line->arm(deadline);
        // A flood writes whenever the line has room.
        fds[0].events = short(POLLIN | (noise.flood.isEmpty() ? 0 : POLLOUT));

        if (::poll(fds, 3, -1) < 0) {
            if (errno == EINTR)
                continue;
            qCWarning(lcSim) << "the simulator's wait failed:" << std::strerror(errno);
            return;
        }
        std::uint64_t count = 0;
        if (fds[1].revents & POLLIN) [[maybe_unused]]
            const auto n = ::read(m_line->wake, &count, sizeof count);
        if (fds[2].revents & POLLIN) [[maybe_unused]]
            const auto n = ::read(m_line->timer, &count, sizeof count);
        if (fds[0].revents & POLLOUT) {
            QByteArray block = noise.flood.repeated(kFloodBlock / noise.flood.size() + 1);
            block.truncate(kFloodBlock);
            m_line->sendNoise(block);
        }
        // A catch-up asked for before this read covers every byte written before it was
        // asked: reading the line hands over what the kernel still holds for it.
        const std::uint64_t catchUps = m_catchUp.asked();
        if ((fds[0].revents & POLLIN) || m_catchUp.pending(catchUps)) {
            const QByteArray bytes = m_line->receive();
            const std::int64_t received = nowNs();
            const auto frames = parser.feed(bytes, received);
            // Raw text between telegrams (a modem's commands) is noted and skipped.
            if (const QByteArray text = parser.takeSkippedText(); !text.isEmpty())
                qCInfo(lcSim).noquote()
                    << "text on the line, skipped:" << text.toPercentEncoding(" :+-,");
            for (const auto &frame : frames) {
                Reply reply;
                Pacing pacing;
                {
                    std::lock_guard lock(m_mutex);
                    reply = m_network.handleFrame(frame.bytes, received);
                    pacing = m_pacing;
                }
                queue(reply, frame, received, pacing);
            }
        }
        m_catchUp.answer(catchUps);
    }
}

void SimulatedNetwork::setDrive(int address, const Drive &drive)
{
    std::lock_guard lock(m_mutex);
    m_network.setDrive(address, drive);
}

void SimulatedNetwork::removeDrive(int address)
{
    std::lock_guard lock(m_mutex);
    m_network.removeDrive(address);
}

std::optional<std::uint16_t> SimulatedNetwork::value(int address, ItemId item) const
{
    std::lock_guard lock(m_mutex);
    const Drive *drive = m_network.drive(address);
    return drive ? drive->value(item) : std::nullopt;
}

void SimulatedNetwork::setValue(int address, ItemId item, std::uint16_t value)
{
    std::lock_guard lock(m_mutex);
    if (Drive *drive = m_network.drive(address))
        drive->set(item, value);
}

void SimulatedNetwork::addFault(const Fault &fault)
{
    {
        std::lock_guard lock(m_mutex);
        m_network.addFault(fault);
    }
    wakeUp();
}

void SimulatedNetwork::clearFaults()
{
    {
        std::lock_guard lock(m_mutex);
        m_network.clearFaults();
    }
    wakeUp();
}

void SimulatedNetwork::wakeUp() const
{
    // The thread looks at the line faults again, which may start or end at once.
    if (!isRunning())
        return;
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(m_line->wake, &one, sizeof one);
}

void SimulatedNetwork::addRule(std::shared_ptr<Rule> rule)
{
    std::lock_guard lock(m_mutex);
    m_network.addRule(std::move(rule));
}

void SimulatedNetwork::setPolicies(const Policies &policies)
{
    std::lock_guard lock(m_mutex);
    m_network.policies() = policies;
}

void SimulatedNetwork::setPacing(const Pacing &pacing)
{
    std::lock_guard lock(m_mutex);
    m_pacing = pacing;
}

void SimulatedNetwork::change(const std::function<void(DriveNetwork &)> &action)
{
    {
        std::lock_guard lock(m_mutex);
        action(m_network);
    }
    wakeUp();
}

RequestLog SimulatedNetwork::log() const
{
    std::lock_guard lock(m_mutex);
    return m_network.log();
}

qint64 SimulatedNetwork::clockMs() const
{
    std::lock_guard lock(m_mutex);
    return m_network.msSinceStart(nowNs());
}

void SimulatedNetwork::clearLog()
{
    std::lock_guard lock(m_mutex);
    m_network.clearLog();
}

bool SimulatedNetwork::waitForRequests(std::size_t count, int timeoutMs) const
{
    std::unique_lock lock(m_mutex);
    return m_logged.wait_for(lock, std::chrono::milliseconds(timeoutMs),
        [&] { return m_network.log().size() >= count; });
}

bool SimulatedNetwork::catchUp(int timeoutMs) const
{
    if (!isRunning())
        return false;
    return m_catchUp.wait([this] { wakeUp(); }, timeoutMs);
}

void SimulatedNetwork::setLogSink(std::function<void(const LoggedRequest &)> sink)
{
    std::lock_guard lock(m_mutex);
    m_sink = std::move(sink);
}

} // namespace sim
