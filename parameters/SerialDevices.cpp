/*
 * Lists the serial devices a user may pick for a port, tests whether one opens, and holds the
 * picks until they are written to the settings store. Devices are matched by canonical path, so a
 * by-id link and the ttyUSB name it leads to count as one. Picks wait in one process-wide map that
 * keepChosenPortDevices fills and storeChosenPortDevices writes out and empties.
 */
#include "SerialDevices.h"

#include "CommunicateLogging.h"
#include "platform/SerialPort.h"
#include "platform/SettingsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QSerialPortInfo>
#include <cerrno>
#include <unistd.h>

namespace {

constexpr auto kLineSettings = "9600,e,7,1";

std::map<int, QString> &chosenDevices()
{
    static std::map<int, QString> devices;
    return devices;
}

bool isOfferedName(const QString &name)
{
    return name.startsWith(QLatin1String("ttyS")) || name.startsWith(QLatin1String("ttyUSB"))
        || name.startsWith(QLatin1String("ttyACM"));
}

// /dev/serial/by-id/<name> -> the device it leads to.
std::map<QString, QString> stableNames()
{
    std::map<QString, QString> names;
    const QDir byId(QStringLiteral("/dev/serial/by-id"));
    // System is in the filter because it admits device nodes, which are not regular files. A link
    // whose target is gone has an empty canonical path and is left out.
    for (const QFileInfo &link :
        byId.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
        const QString target = link.canonicalFilePath();
        if (!target.isEmpty())
            names[target] = link.absoluteFilePath();
    }
    return names;
}

// The device is there, but opening it is not allowed to this user (not in "dialout").
bool isForbidden(const QString &device)
{
    const QByteArray path = QFile::encodeName(device);
    // errno means something only right after a failed access(), which the order of the terms
    // ensures; a missing device already fails the first one.
    return QFileInfo::exists(device) && ::access(path.constData(), R_OK | W_OK) != 0
        && errno == EACCES;
}

} // namespace

QString SerialDevice::label() const
{
    return description.isEmpty() ? path : path + QStringLiteral(" - ") + description;
}

QList<SerialDevice> systemSerialDevices()
{
    const std::map<QString, QString> stable = stableNames();
    QList<SerialDevice> devices;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts()) {
        if (!isOfferedName(info.portName()))
            continue;
        SerialDevice device;
        device.path = info.systemLocation();
        // The map is keyed by canonical path, so the lookup needs one too.
        const auto found = stable.find(QFileInfo(device.path).canonicalFilePath());
        if (found != stable.end())
            device.stablePath = found->second;
        device.description = info.description();
        devices.append(device);
    }
    // Plain text order: ttyS10 comes before ttyS2.
    std::sort(devices.begin(), devices.end(),
        [](const SerialDevice &a, const SerialDevice &b) { return a.path < b.path; });
    return devices;
}

QString deviceOfPort(int portNumber)
{
    return platform::SerialPort::deviceForPort(portNumber);
}

bool isSameDevice(const QString &a, const QString &b)
{
    if (a == b)
        return true;
    // A missing device has an empty canonical path; without this test two different missing names
    // would count as the same device.
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath();
}

PortTest testSerialPort(int portNumber, const QString &device)
{
    const std::unique_ptr<platform::SerialPort> port = platform::SerialPort::create();
    port->setPortNumber(portNumber);
    port->setDevice(device);
    port->setSettings(QString::fromLatin1(kLineSettings));
    if (port->open()) {
        port->close();
        return PortTest::Available;
    }
    // Asked of the port, because `device` may be empty; the permission check must look at the path
    // that was tried.
    const QString tried = port->device();
    qCInfo(lcCommunicate) << "port" << portNumber << "(" << tried
                          << ") cannot be opened:" << port->errorString();
    return isForbidden(tried) ? PortTest::NotPermitted : PortTest::NotAvailable;
}

void keepChosenPortDevices(const std::map<int, QString> &devices)
{
    // A later choice for a port replaces the earlier one; other ports keep theirs.
    for (const auto &[port, device] : devices)
        chosenDevices()[port] = device;
}

void storeChosenPortDevices()
{
    if (chosenDevices().empty())
        return;
    platform::SettingsStore store;
    for (const auto &[port, device] : chosenDevices()) {
        qCInfo(lcCommunicate) << "port" << port << "now opens" << device;
        store.save(QStringLiteral("SerialPorts"), QStringLiteral("COM%1").arg(port), device);
    }
    // Emptied so that a second call finds nothing and leaves the store alone.
    chosenDevices().clear();
}
