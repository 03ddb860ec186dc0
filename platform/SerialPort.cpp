#include "SerialPort.h"

#include "Clock.h"
#include "ProcessSeam.h"
#include "SettingsStore.h"

#include <QLoggingCategory>
#include <QSerialPort>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <thread>

namespace platform {

Q_LOGGING_CATEGORY(lcSerial, "tarvenhold.platform.serial")

namespace {

constexpr auto kFactoryName = "tarvenhold.platform.serialPortFactory";

QSerialPort::Parity parityOf(char parity)
{
    switch (parity) {
    case 'e':
        return QSerialPort::EvenParity;
    case 'o':
        return QSerialPort::OddParity;
    case 'm':
        return QSerialPort::MarkParity;
    case 's':
        return QSerialPort::SpaceParity;
    default:
        return QSerialPort::NoParity;
    }
}

QSerialPort::FlowControl flowOf(Handshaking handshaking)
{
    switch (handshaking) {
    case Handshaking::XonXoff:
        return QSerialPort::SoftwareControl;
    case Handshaking::RtsCts:
    case Handshaking::RtsCtsXonXoff:
        return QSerialPort::HardwareControl;
    default:
        return QSerialPort::NoFlowControl;
    }
}

bool isPseudoTerminal(int descriptor)
{
    struct stat info
    {
    };
    // Unix98 pseudo-terminal slaves have the major numbers 136 to 143.
    return fstat(descriptor, &info) == 0 && S_ISCHR(info.st_mode) && major(info.st_rdev) >= 136
        && major(info.st_rdev) <= 143;
}

// While a wait lasts, the device reports itself readable only once `count` bytes wait
// (the line discipline's VMIN), so a frame that arrives a character at a time wakes the
// waiting thread once, not once per character. The settings are put back afterwards, so
// a look at the waiting bytes sees every byte again.
class WakeAt
{
public:
    explicit WakeAt(int descriptor)
        : m_descriptor(descriptor)
        , m_saved(tcgetattr(descriptor, &m_settings) == 0)
    { }
    ~WakeAt()
    {
        if (m_changed)
            tcsetattr(m_descriptor, TCSANOW, &m_settings);
    }
    WakeAt(const WakeAt &) = delete;
    WakeAt &operator=(const WakeAt &) = delete;

    void whenWaiting(qint64 count) const
    {
        const auto minimum = cc_t(std::clamp<qint64>(count, 1, 255));
        // One byte needs nothing: the device is readable with any byte anyway.
        if (!m_saved || minimum == m_minimum || (minimum == 1 && !m_changed))
            return;
        termios settings = m_settings;
        settings.c_cc[VMIN] = minimum;
        settings.c_cc[VTIME] = 0;
        if (tcsetattr(m_descriptor, TCSANOW, &settings) == 0) {
            m_changed = true;
            m_minimum = minimum;
        }
    }

private:
    int m_descriptor;
    termios m_settings{};
    bool m_saved;
    mutable bool m_changed = false;
    mutable cc_t m_minimum = 0;
};

class DeviceSerialPort final : public SerialPort
{
public:
    bool open() override
    {
        if (m_port.isOpen())
            return true;
        m_port.setPortName(device());
        if (!m_port.open(QIODevice::ReadWrite)) {
            qCDebug(lcSerial) << "cannot open" << m_port.portName() << m_port.errorString();
            return false;
        }
        // A pseudo-terminal (the drive simulator) has no character framing: the kernel
        // keeps it at 8 bits without parity whatever is asked, so only a real line
        // takes parity and data bits.
        const bool framed = !isPseudoTerminal(m_port.handle());
        const bool configured = m_port.setBaudRate(m_settings.baud)
            && (!framed
                || (m_port.setParity(parityOf(m_settings.parity))
                    && m_port.setDataBits(QSerialPort::DataBits(m_settings.dataBits))))
            && m_port.setStopBits(
                m_settings.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop)
            && m_port.setFlowControl(flowOf(m_handshaking));
        if (!configured) {
            qCDebug(lcSerial) << "cannot configure" << m_port.portName() << m_port.errorString();
            m_port.close();
            return false;
        }
        // While nobody reads (a window keeps the port open between exchanges), the port
        // takes in no more than this; the rest waits in the device, which holds back the
        // peer.
        m_port.setReadBufferSize(kReadBufferBytes);
        return true;
    }

    void close() override
    {
        if (m_port.isOpen())
            m_port.close();
    }

    bool isOpen() const override { return m_port.isOpen(); }
    QString errorString() const override { return m_port.errorString(); }

    bool write(const QByteArray &bytes) override
    {
        if (!m_port.isOpen() || m_port.write(bytes) != bytes.size())
            return false;
        // Hand the bytes to the device now: nobody runs an event loop while a telegram waits.
        m_port.waitForBytesWritten(1000);
        const auto now = Clock::now();
        m_lineFreeAt = std::max(now, m_lineFreeAt)
            + std::chrono::duration_cast<Clock::duration>(
                bytes.size() * m_settings.characterTime());
        return m_port.bytesToWrite() == 0;
    }

    int bytesWaiting() override
    {
        pump(0);
        return int(m_port.bytesAvailable());
    }

    QByteArray readAll() override
    {
        pump(0);
        return m_port.readAll();
    }

    void discardBuffers() override
    {
        if (!m_port.isOpen())
            return;
        pump(0);
        m_port.clear(QSerialPort::AllDirections);
        m_port.readAll();
        m_lineFreeAt = std::min(m_lineFreeAt, Clock::now()); // what was still to go is gone
    }

    bool waitForBytes(int count, int timeoutMs) override
    {
        // A full buffer is not refilled until it is read, so such a wait could never end.
        if (!m_port.isOpen() || count > kReadBufferBytes)
            return false;
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        pump(0);
        sleepWhileOnTheLine(count - m_port.bytesAvailable(), deadline);
        const WakeAt wake(m_port.handle());
        while (m_port.bytesAvailable() < count) {
            wake.whenWaiting(count - m_port.bytesAvailable());
            // Past the deadline this still takes in what came during the sleep.
            const auto remaining = std::max<qint64>(
                std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count(), 0);
            if (!pump(int(remaining)) || remaining == 0)
                return m_port.bytesAvailable() >= count;
        }
        return true;
    }

    bool setDtr(bool on) override { return m_port.isOpen() && m_port.setDataTerminalReady(on); }
    bool dtr() const override { return m_port.isOpen() && m_port.isDataTerminalReady(); }
    bool setRts(bool on) override { return m_port.isOpen() && m_port.setRequestToSend(on); }
    bool rts() const override { return m_port.isOpen() && m_port.isRequestToSend(); }
    bool cts() override { return pinout() & QSerialPort::ClearToSendSignal; }
    bool cd() override { return pinout() & QSerialPort::DataCarrierDetectSignal; }

private:
    using Clock = std::chrono::steady_clock;

    // The bytes still owed cannot arrive before the line has carried what was written
    // and then them. Sleeping through all but the last of them spares a wake-up at every
    // character, which is most of what a wait costs; for two bytes or fewer the sleep
    // would cost as many wake-ups as it spares.
    void sleepWhileOnTheLine(qint64 owed, Clock::time_point deadline) const
    {
        if (owed <= 2)
            return;
        const Clock::time_point earliest = std::max(Clock::now(), m_lineFreeAt)
            + std::chrono::duration_cast<Clock::duration>((owed - 1) * m_settings.characterTime());
        std::this_thread::sleep_until(std::min(earliest, deadline));
    }

    QSerialPort::PinoutSignals pinout()
    {
        return m_port.isOpen() ? m_port.pinoutSignals() : QSerialPort::NoSignal;
    }

    // Moves what the device holds into the port's buffer, waiting up to `timeoutMs` for
    // something to arrive. False on a time-out or when the device has gone.
    bool pump(int timeoutMs)
    {
        if (!m_port.isOpen())
            return false;
        const bool arrived = m_port.waitForReadyRead(timeoutMs);
        if (!arrived && m_port.error() == QSerialPort::TimeoutError)
            m_port.clearError();
        return arrived;
    }

    mutable QSerialPort m_port; // its line getters are not const
    Clock::time_point m_lineFreeAt; // when the last byte written has left on the line
};

} // namespace

std::optional<LineSettings> LineSettings::parse(const QString &text)
{
    const QStringList parts = text.split(u',');
    if (parts.size() != 4)
        return std::nullopt;
    LineSettings settings;
    bool baudOk = false, dataOk = false, stopOk = false;
    settings.baud = parts[0].trimmed().toInt(&baudOk);
    const QString parity = parts[1].trimmed().toLower();
    settings.dataBits = parts[2].trimmed().toInt(&dataOk);
    settings.stopBits = parts[3].trimmed().toInt(&stopOk);
    if (!baudOk || !dataOk || !stopOk || settings.baud <= 0 || parity.size() != 1
        || !QStringLiteral("neoms").contains(parity) || settings.dataBits < 5
        || settings.dataBits > 8 || (settings.stopBits != 1 && settings.stopBits != 2))
        return std::nullopt;
    settings.parity = parity[0].toLatin1();
    return settings;
}

std::chrono::nanoseconds LineSettings::characterTime() const
{
    const int bits = 1 + dataBits + (parity == 'n' ? 0 : 1) + stopBits;
    return std::chrono::nanoseconds(std::int64_t(bits) * 1'000'000'000 / std::max(baud, 1));
}

bool SerialPort::setSettings(const QString &text)
{
    const auto parsed = LineSettings::parse(text);
    if (parsed)
        m_settings = *parsed;
    return parsed.has_value();
}

QString SerialPort::deviceForPort(int portNumber)
{
    const QString mapped = SettingsStore().get(
        QStringLiteral("SerialPorts"), QStringLiteral("COM%1").arg(portNumber));
    return mapped.isEmpty() ? QStringLiteral("/dev/ttyS%1").arg(portNumber - 1) : mapped;
}

std::unique_ptr<SerialPort> SerialPort::create()
{
    if (auto *factory = seam::find<SerialPortFactory>(kFactoryName))
        return factory->create();
    return std::make_unique<DeviceSerialPort>();
}

void installSerialPortFactory(SerialPortFactory *factory)
{
    seam::install(kFactoryName, factory);
}

} // namespace platform
