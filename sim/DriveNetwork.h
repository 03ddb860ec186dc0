#pragma once

#include "Network.h"
#include "RequestLog.h"
#include "Rule.h"

#include <QByteArray>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace sim {

// What goes back on the line for one request.
struct Reply
{
    QByteArray bytes; // empty: nothing
    int delayMs = 0; // added by a late-answer fault
    // A true answer, unspoilt by faults (a late one counts): once it has gone out, the
    // same frame again is a new request, not a repeat.
    bool sound = false;
    std::uint64_t exchange = 0;
};

// What the line faults in force make the simulator send without being asked.
struct LineNoise
{
    QByteArray flood; // sent over and over as fast as the line takes it; empty: no flood
    int dripMs = 0; // one byte of `drip` every dripMs; 0: no drip
    QByteArray drip;
};

// The drives of a network and what they do with the frames that reach them, with the
// faults, rules and request log. It knows no time of its own: the caller passes the
// monotonic clock in nanoseconds. Not thread-safe; SimulatedNetwork locks around it.
class DriveNetwork
{
public:
    explicit DriveNetwork(NetworkDescription description = {});

    Drive *drive(int address);
    const Drive *drive(int address) const;
    void setDrive(int address, const Drive &drive);
    void removeDrive(int address);
    const std::map<int, Drive> &drives() const { return m_drives; }

    Policies &policies() { return m_policies; }
    void addFault(const Fault &fault) { m_faults.push_back(fault); }
    void clearFaults() { m_faults.clear(); }
    // The flood and drip faults among the faults (the first of each kind counts).
    LineNoise lineNoise() const;
    void addRule(std::shared_ptr<Rule> rule) { m_rules.push_back(std::move(rule)); }
    void clearRules() { m_rules.clear(); }

    const RequestLog &log() const { return m_log; }
    void clearLog() { m_log.clear(); }
    // Called with each request as it is logged.
    void setLogSink(std::function<void(const LoggedRequest &)> sink) { m_sink = std::move(sink); }

    void setStartNs(std::int64_t startNs) { m_startNs = startNs; }
    // Milliseconds from the start to `nowNs`, as a request's atMs counts them.
    qint64 msSinceStart(std::int64_t nowNs) const { return (nowNs - m_startNs) / 1000000; }
    // A whole frame, 8 or 15 bytes, starting with EOT and an address character.
    Reply handleFrame(const QByteArray &frame, std::int64_t nowNs);
    // A frame begun and never finished.
    void handleCutShort(const QByteArray &bytes, std::int64_t nowNs);
    // The sound reply of `exchange` has gone out in full.
    void delivered(std::uint64_t exchange);

    void schedule(std::int64_t dueNs, std::function<void(RuleContext &)> action);
    std::optional<std::int64_t> nextActionDueNs() const;
    void runDueActions(std::int64_t nowNs);

private:
    struct Parsed;
    Parsed parse(const QByteArray &frame) const;
    int attemptOf(const QByteArray &frame);
    QByteArray serve(const Parsed &request, LoggedRequest &entry, std::int64_t nowNs);
    QByteArray refuse(Refusal refusal, int address) const;
    void record(LoggedRequest entry, std::int64_t nowNs);

    std::map<int, Drive> m_drives;
    Policies m_policies;
    std::vector<Fault> m_faults;
    std::vector<std::shared_ptr<Rule>> m_rules;
    std::multimap<std::int64_t, std::function<void(RuleContext &)>> m_actions;
    RequestLog m_log;
    std::function<void(const LoggedRequest &)> m_sink;
    std::int64_t m_startNs = 0;

    // The master repeats a request with the very same frame until an answer satisfies it.
    QByteArray m_lastFrame;
    int m_lastAttempt = 0;
    std::uint64_t m_lastExchange = 0;
    bool m_lastDelivered = false;
    std::uint64_t m_exchanges = 0;
};

} // namespace sim
