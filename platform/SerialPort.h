#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>

namespace platform {

// The line settings in the form "9600,e,7,1": baud, parity (n, e, o, m, s), data bits,
// stop bits; blanks around the parts are allowed.
struct LineSettings
{
    int baud = 9600;
    char parity = 'e';
    int dataBits = 7;
    int stopBits = 1;

    static std::optional<LineSettings> parse(const QString &text);

    // How long one character takes on the line: a start bit, the data bits, the parity
    // bit if there is one, and the stop bits.
    std::chrono::nanoseconds characterTime() const;
};

enum class Handshaking { None, XonXoff, RtsCts, RtsCtsXonXoff };

// A serial port that moves bytes; it knows nothing of what they mean.
// Port number N is the device named by the value "COM<N>" of section "SerialPorts" in
// the settings store when that is set, else /dev/ttyS<N-1>.
class SerialPort
{
public:
    virtual ~SerialPort() = default;

    // The port that the program would open for a port number.
    static std::unique_ptr<SerialPort> create();
    static QString deviceForPort(int portNumber);

    void setPortNumber(int portNumber) { m_portNumber = portNumber; }
    int portNumber() const { return m_portNumber; }
    // Opens this device instead of the one the port number names ("" again: the port
    // number's), so a device the user is choosing can be tried before it is stored.
    void setDevice(const QString &device) { m_device = device; }
    QString device() const { return m_device.isEmpty() ? deviceForPort(m_portNumber) : m_device; }
    // False (and nothing changes) when the text is not a valid settings text.
    bool setSettings(const QString &text);
    const LineSettings &settings() const { return m_settings; }
    void setHandshaking(Handshaking handshaking) { m_handshaking = handshaking; }
    Handshaking handshaking() const { return m_handshaking; }

    virtual bool open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual QString errorString() const = 0;

    // The most received bytes a port holds unread: a peer that floods the line fills it
    // and is then held back by the device, so memory stays flat; the next flush empties
    // it. Far more than any answer the program waits for.
    static constexpr int kReadBufferBytes = 16 * 1024;

    virtual bool write(const QByteArray &bytes) = 0;
    // Bytes received and not yet read, at most kReadBufferBytes.
    virtual int bytesWaiting() = 0;
    virtual QByteArray readAll() = 0;
    // Drops everything received and not read, and everything not yet sent.
    virtual void discardBuffers() = 0;
    // Blocks until at least `count` bytes wait or the time-out passes, asleep meanwhile:
    // first through the time the line needs to carry them, then on the device. True when
    // the bytes are there; false at once for more than kReadBufferBytes.
    virtual bool waitForBytes(int count, int timeoutMs) = 0;

    virtual bool setDtr(bool on) = 0;
    virtual bool dtr() const = 0;
    virtual bool setRts(bool on) = 0;
    virtual bool rts() const = 0;
    virtual bool cts() = 0;
    virtual bool cd() = 0;

protected:
    int m_portNumber = 1;
    QString m_device;
    LineSettings m_settings;
    Handshaking m_handshaking = Handshaking::None;
};

// Makes the ports that SerialPort::create() hands out, for the whole process. Tests
// install one where a pseudo-terminal cannot serve (it carries no modem lines): see
// tests/support/MemorySerialPort.h. Null puts the system's ports back.
class SerialPortFactory
{
public:
    virtual ~SerialPortFactory() = default;
    virtual std::unique_ptr<SerialPort> create() = 0;
};

void installSerialPortFactory(SerialPortFactory *factory);

} // namespace platform
