#pragma once

#include <QList>
#include <QString>
#include <map>

// The serial devices a port number may name, and the test of a port. Port number N opens
// the device of value "COM<N>" in section "SerialPorts" of the settings store, else
// /dev/ttyS<N-1> (platform/SerialPort). Reads and writes no program-wide record.

struct SerialDevice
{
    QString path; // "/dev/ttyUSB0"
    QString stablePath; // "/dev/serial/by-id/usb-..." where the system gives one, else ""
    QString description; // what the system says of it, e.g. "FT232R USB UART"; may be ""

    // What the settings store keeps: the stable name where there is one, which survives
    // the adapter being plugged into another socket.
    QString storedName() const { return stablePath.isEmpty() ? path : stablePath; }
    // "/dev/ttyUSB0 - FT232R USB UART"
    QString label() const;
};

// The on-board ports and the USB adapters the system lists (ttyS*, ttyUSB*, ttyACM*), by
// name, each with its stable name where /dev/serial/by-id holds one.
QList<SerialDevice> systemSerialDevices();

// The device port number N opens now.
QString deviceOfPort(int portNumber);
// True when the two names lead to the same device (a stable name is a link to it).
bool isSameDevice(const QString &a, const QString &b);

enum class PortTest {
    Available, // opened and closed again
    NotPermitted, // the device is there but this user may not open it
    NotAvailable, // missing, busy or failing
};
// Opens and closes port `portNumber` through the platform's serial port, on `device`
// instead of the port's own when one is given (a choice not stored yet).
PortTest testSerialPort(int portNumber, const QString &device = {});

// The devices the user chose for port numbers in the settings dialog and confirmed with
// OK. They reach the settings store with the other options, when the class is released.
void keepChosenPortDevices(const std::map<int, QString> &devices);
// Writes each kept choice as "COM<N>" of section "SerialPorts" and forgets them.
void storeChosenPortDevices();
