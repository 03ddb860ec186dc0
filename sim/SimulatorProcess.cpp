/*
 * Drives the simulator as a child process through a temporary folder that holds both its device
 * link and its request log. start() launches the child and collects its output until a line begins
 * with "ready"; only then is the link there to open. stop() ends the child and gathers the rest of
 * its output, while log() reads the log file afresh on each call, so it works during a run and
 * after it.
 */
#include "SimulatorProcess.h"

#include "PortMapping.h"

#include <QDeadlineTimer>
#include <QFile>
#include <csignal>

namespace sim {

SimulatorProcess::SimulatorProcess(QString program)
    : m_program(std::move(program))
{ }

SimulatorProcess::~SimulatorProcess()
{
    // Ended here, before the members go, because the child still uses the link and the log in the
    // temporary folder.
    stop();
}

QString SimulatorProcess::defaultProgram()
{
    return QStringLiteral(TARVENHOLD_SIM_PROGRAM);
}

QString SimulatorProcess::devicePath() const
{
    return m_folder.filePath(QStringLiteral("drives"));
}

bool SimulatorProcess::start(
    const QString &networkFile, const QStringList &arguments, QString *error, int timeoutMs)
{
    // The output is put into the message before stop() runs, so what the child prints while it is
    // being ended reaches output() but not `error`.
    const auto fail = [&](const QString &message) {
        if (error)
            *error = message + QStringLiteral("\n") + m_output;
        stop();
        return false;
    };
    // A second call while the child runs succeeds without looking at the network file or arguments
    // it was given.
    if (isRunning())
        return true;
    m_output.clear();
    QStringList all{QStringLiteral("--network"), networkFile, QStringLiteral("--link"),
        devicePath(), QStringLiteral("--log"), m_folder.filePath(QStringLiteral("requests.log"))};
    // The caller's arguments come last, and the program takes the last value of an option given
    // twice. Passing --link or --log here would therefore move them away from where devicePath()
    // and log() look.
    all += arguments;
    // Merged so that the child's error lines, which go to standard error, show up in the message
    // of a failed start.
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(m_program, all);
    if (!m_process.waitForStarted(timeoutMs))
        return fail(QStringLiteral("cannot start %1: %2").arg(m_program, m_process.errorString()));
    // Kept because QProcess reports id 0 once the child has ended.
    m_pid = m_process.processId();
    // This time starts after the launch, so start() may take up to about twice timeoutMs in all.
    const QDeadlineTimer deadline(timeoutMs);
    // Searched in the whole output so far, since the word may arrive split over two reads. It
    // counts only at the beginning of a line.
    const auto ready = [this] {
        return m_output.startsWith(QLatin1String("ready"))
            || m_output.contains(QLatin1String("\nready"));
    };
    while (!ready()) {
        if (m_process.state() != QProcess::Running)
            return fail(QStringLiteral("the simulator ended before it was ready"));
        if (deadline.hasExpired())
            return fail(QStringLiteral("the simulator did not get ready in time"));
        if (m_process.waitForReadyRead(int(deadline.remainingTime())))
            m_output += QString::fromLocal8Bit(m_process.readAll());
    }
    return true;
}

bool SimulatorProcess::isRunning() const
{
    return m_process.state() != QProcess::NotRunning;
}

bool SimulatorProcess::stop(int timeoutMs)
{
    if (!isRunning())
        return false;
    // A process still starting has no id yet: a signal to id 0 would go to the whole
    // process group, the test runner included.
    const auto pid = pid_t(m_process.processId());
    if (pid > 0)
        ::kill(pid, SIGTERM);
    // Without an id the signal was never sent, so the wait is skipped and the child is killed at
    // once. A killed child counts as a crash exit, which makes the result false.
    if (pid <= 0 || !m_process.waitForFinished(timeoutMs)) {
        m_process.kill();
        m_process.waitForFinished(timeoutMs);
    }
    m_output += QString::fromLocal8Bit(m_process.readAll());
    return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
}

void SimulatorProcess::mapToPort(int portNumber) const
{
    mapPortToDevice(portNumber, devicePath());
}

RequestLog SimulatorProcess::log() const
{
    RequestLog log;
    QFile file(m_folder.filePath(QStringLiteral("requests.log")));
    // No log file yet means an empty log, not an error.
    if (!file.open(QIODevice::ReadOnly))
        return log;
    // The program appends to its log, so after a second start() on this object the requests of
    // both runs are returned. Lines that fromLine() does not accept are skipped.
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (const auto entry = LoggedRequest::fromLine(QString::fromLatin1(line)))
            log.push_back(*entry);
    }
    return log;
}

} // namespace sim
