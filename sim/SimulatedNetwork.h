#pragma once

#include "DriveNetwork.h"
#include "LineCatchUp.h"

#include <QString>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace sim {

// A simulated drive network on a pseudo-terminal, answering on a thread of its own.
// The program (or a test playing it) opens devicePath() like a serial port; the
// simulator holds the slave side open as well, so the program may open and close the
// port as often as it likes. Every operation may be called from any thread while the
// simulator runs; it stops when destroyed.
//
//   sim::NetworkDescription network;
//   network.drives.emplace(1, sim::Drive('8').set(sim::parameter(100), 350));
//   sim::SimulatedNetwork simulator(network);
//   ASSERT_TRUE(simulator.start());
//   simulator.mapToPort(5); // port 5 of the program now reaches the simulator
class SimulatedNetwork
{
public:
    explicit SimulatedNetwork(NetworkDescription description = {});
    ~SimulatedNetwork();
    SimulatedNetwork(const SimulatedNetwork &) = delete;
    SimulatedNetwork &operator=(const SimulatedNetwork &) = delete;

    bool start(QString *error = nullptr);
    void stop();
    bool isRunning() const { return m_thread.joinable(); }
    // The slave device of the pseudo-terminal, e.g. /dev/pts/7.
    QString devicePath() const { return m_devicePath; }
    // Makes port number `portNumber` of the program open this simulator (settings value
    // "COM<N>" of section "SerialPorts").
    void mapToPort(int portNumber) const;

    void setDrive(int address, const Drive &drive);
    void removeDrive(int address);
    std::optional<std::uint16_t> value(int address, ItemId item) const;
    void setValue(int address, ItemId item, std::uint16_t value);
    void addFault(const Fault &fault);
    void clearFaults();
    void addRule(std::shared_ptr<Rule> rule);
    void setPolicies(const Policies &policies);
    void setPacing(const Pacing &pacing);
    // Anything else, done with the network locked (leave its log sink alone: the
    // simulator's own is what waitForRequests and setLogSink rely on).
    void change(const std::function<void(DriveNetwork &)> &action);

    RequestLog log() const;
    void clearLog();
    // The log's clock now: milliseconds since the simulator started (whole ones, as
    // LoggedRequest::atMs), so a test can place its own steps among the requests.
    qint64 clockMs() const;
    // Blocks until the log holds at least `count` requests or the time-out passes.
    bool waitForRequests(std::size_t count, int timeoutMs) const;
    // Blocks until the simulator has read and handled every byte written to its line
    // before the call, so the log holds every whole request sent so far; false when the
    // time-out passes first. What a test checks "nothing more was sent" against.
    bool catchUp(int timeoutMs) const;
    // Called on the simulator's thread with every request as it is logged.
    void setLogSink(std::function<void(const LoggedRequest &)> sink);

private:
    struct Line;
    void run();
    void wakeUp() const;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_logged;
    DriveNetwork m_network;
    Pacing m_pacing;
    std::function<void(const LoggedRequest &)> m_sink;
    std::unique_ptr<Line> m_line;
    QString m_devicePath;
    mutable LineCatchUp m_catchUp{m_mutex, m_logged};
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};

} // namespace sim
