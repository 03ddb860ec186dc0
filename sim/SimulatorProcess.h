#pragma once

#include "RequestLog.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace sim {

// The program tarvenhold-sim run as a process of its own, for tests that want the
// simulator outside their process. It serves the network file given, on a link in a
// temporary folder, and writes its request log there; start() returns once the program
// reports it is ready, and stop() ends it by its process id.
class SimulatorProcess
{
public:
    explicit SimulatorProcess(QString program = defaultProgram());
    ~SimulatorProcess();
    SimulatorProcess(const SimulatorProcess &) = delete;
    SimulatorProcess &operator=(const SimulatorProcess &) = delete;

    // `arguments` go to the program as well, e.g. {"--pace"} or {"--fault", "nak item=P100"}.
    bool start(const QString &networkFile, const QStringList &arguments = {},
        QString *error = nullptr, int timeoutMs = 10000);
    // SIGTERM, then SIGKILL if the program has not ended within the time-out. True when
    // it ended by itself with exit code 0.
    bool stop(int timeoutMs = 5000);
    bool isRunning() const;
    qint64 processId() const { return m_pid; }

    // The link to the simulator's device, stable for the life of this object.
    QString devicePath() const;
    void mapToPort(int portNumber) const;
    // The requests the program has logged so far.
    RequestLog log() const;
    // Everything the program printed.
    QString output() const { return m_output; }

    static QString defaultProgram();

private:
    QString m_program;
    QTemporaryDir m_folder;
    QProcess m_process;
    qint64 m_pid = 0;
    QString m_output;
};

} // namespace sim
