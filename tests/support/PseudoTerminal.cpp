/*
 * Opens a pseudo-terminal pair and moves bytes through its master side. If the pair cannot be
 * opened, both descriptors stay at -1, which isValid() reports and the destructor passes over.
 */
#include "PseudoTerminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

PseudoTerminal::PseudoTerminal()
{
    char name[256] = {};
    termios raw{};
    cfmakeraw(&raw);
    if (openpty(&m_master, &m_slave, name, &raw, nullptr) != 0) {
        m_master = m_slave = -1;
        return;
    }
    m_path = QString::fromLocal8Bit(name);
}

PseudoTerminal::~PseudoTerminal()
{
    if (m_slave >= 0)
        ::close(m_slave);
    if (m_master >= 0)
        ::close(m_master);
}

bool PseudoTerminal::write(const QByteArray &bytes)
{
    // A write that takes only part of the bytes counts as failed.
    return ::write(m_master, bytes.constData(), size_t(bytes.size())) == bytes.size();
}

QByteArray PseudoTerminal::read(int timeoutMs)
{
    QByteArray bytes;
    int wait = timeoutMs;
    for (;;) {
        pollfd fd{m_master, POLLIN, 0};
        if (::poll(&fd, 1, wait) <= 0 || !(fd.revents & POLLIN))
            return bytes;
        char buffer[512];
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n <= 0)
            return bytes;
        bytes.append(buffer, n);
        // The first bytes may take the whole time-out; after them, 20 ms of quiet ends the answer.
        wait = 20;
    }
}
