/*
 * Wraps clock, descriptor and pseudo-terminal calls for the simulated lines. openRawPseudoTerminal
 * makes the pair, sendAll and receiveAll move bytes through a descriptor, and closeIfOpen ends its
 * use.
 */
#include "LineHelpers.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

namespace sim {

std::int64_t nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void closeIfOpen(int &fd)
{
    if (fd >= 0)
        ::close(fd);
    // The -1 makes a second call harmless, even if the number has been reused meanwhile.
    fd = -1;
}

bool openRawPseudoTerminal(int &master, int &slave, speed_t speed, QString *path, QString *error)
{
    termios raw{};
    cfmakeraw(&raw);
    cfsetispeed(&raw, speed);
    cfsetospeed(&raw, speed);
    char name[256] = {};
    if (openpty(&master, &slave, name, &raw, nullptr) != 0) {
        if (error)
            *error = QStringLiteral("cannot open a pseudo-terminal: %1")
                         .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    // The flag is added to those already set; the slave stays blocking.
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    fcntl(master, F_SETFD, FD_CLOEXEC);
    fcntl(slave, F_SETFD, FD_CLOEXEC);
    *path = QString::fromLocal8Bit(name);
    return true;
}

bool sendAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        // A partial write moves done forward and the loop sends the rest; an interrupted call is
        // repeated.
        if (n > 0)
            done += n;
        else if (!(n < 0 && errno == EINTR))
            return false;
    }
    return true;
}

QByteArray receiveAll(int fd)
{
    QByteArray bytes;
    char buffer[1024];
    // End of file, an empty queue and a read error all end the loop with the bytes gathered so
    // far.
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0)
            bytes.append(buffer, n);
        else if (!(n < 0 && errno == EINTR))
            return bytes;
    }
}

} // namespace sim
