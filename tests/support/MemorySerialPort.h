#pragma once

#include "platform/SerialPort.h"

#include <QByteArray>
#include <QString>
#include <memory>

// A port in memory: what a test feeds arrives as received bytes, what is written is kept,
// and the modem lines are plain flags the test sets.
class MemorySerialPort : public platform::SerialPort
{
public:
    // Each open, successful or not, counts in `opens` when given.
    explicit MemorySerialPort(int *opens = nullptr)
        : m_opens(opens)
    { }

    bool open() override;
    void close() override { m_open = false; }
    bool isOpen() const override { return m_open; }
    QString errorString() const override { return m_open ? QString() : QStringLiteral("closed"); }

    bool write(const QByteArray &bytes) override;
    int bytesWaiting() override { return int(m_received.size()); }
    QByteArray readAll() override;
    void discardBuffers() override { m_received.clear(); }
    bool waitForBytes(int count, int timeoutMs) override;

    bool setDtr(bool on) override;
    bool dtr() const override { return m_dtr; }
    bool setRts(bool on) override;
    bool rts() const override { return m_rts; }
    bool cts() override { return m_cts; }
    bool cd() override { return m_cd; }

    // The test's side.
    void feed(const QByteArray &bytes) { m_received += bytes; }
    QByteArray sent() const { return m_sent; }
    void setCts(bool on) { m_cts = on; }
    void setCd(bool on) { m_cd = on; }
    void setOpenFails(bool fails) { m_openFails = fails; }

private:
    int *m_opens = nullptr;
    bool m_open = false;
    bool m_openFails = false;
    bool m_dtr = false;
    bool m_rts = false;
    bool m_cts = false;
    bool m_cd = false;
    QByteArray m_received;
    QByteArray m_sent;
};

// While it lives, platform::SerialPort::create() hands out ports in memory, whose lines and
// bytes the test controls.
class MemorySerialPorts : public platform::SerialPortFactory
{
public:
    MemorySerialPorts() { platform::installSerialPortFactory(this); }
    ~MemorySerialPorts() override { platform::installSerialPortFactory(nullptr); }
    MemorySerialPorts(const MemorySerialPorts &) = delete;
    MemorySerialPorts &operator=(const MemorySerialPorts &) = delete;

    std::unique_ptr<platform::SerialPort> create() override
    {
        auto port = std::make_unique<MemorySerialPort>(&opens);
        port->setOpenFails(openFails);
        last = port.get();
        return port;
    }

    MemorySerialPort *last = nullptr; // the port made last
    bool openFails = false; // ports made from now on never open
    int opens = 0; // opens tried on the ports made
};
