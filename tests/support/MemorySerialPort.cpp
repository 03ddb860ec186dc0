/*
 * Keeps the two directions of a serial port in two byte arrays: writes are added to one, and what
 * the test feeds waits in the other until it is read. Writes and line changes are refused while
 * the port is closed.
 */
#include "MemorySerialPort.h"

#include "platform/Clock.h"

#include <utility>

bool MemorySerialPort::open()
{
    if (m_opens)
        ++*m_opens;
    m_open = !m_openFails;
    return m_open;
}

bool MemorySerialPort::write(const QByteArray &bytes)
{
    if (!m_open)
        return false;
    m_sent += bytes;
    return true;
}

QByteArray MemorySerialPort::readAll()
{
    // Taking the bytes empties the buffer, so each is read once.
    return std::exchange(m_received, {});
}

bool MemorySerialPort::waitForBytes(int count, int timeoutMs)
{
    // Nothing arrives while we wait: the test fed what it wanted before the call.
    if (m_received.size() < count)
        platform::sleepMs(timeoutMs);
    return m_received.size() >= count;
}

bool MemorySerialPort::setDtr(bool on)
{
    if (!m_open)
        return false;
    m_dtr = on;
    return true;
}

bool MemorySerialPort::setRts(bool on)
{
    if (!m_open)
        return false;
    m_rts = on;
    return true;
}
