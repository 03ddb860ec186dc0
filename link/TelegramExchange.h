#pragma once

#include <QByteArray>

namespace platform {
class SerialPort;
}

// The exchanges of the drive protocol: a request, the wait for its answer with the
// telegram time-out, and the attempts. They block the calling thread while they wait
// (on the port's descriptor, not in a spinning loop).
//
// Records: reads MyConf.intTrials.
namespace pellor {

class UnknownUnitNotices;

// Drops whatever waits at the port in either direction.
void SerialPortFlush(platform::SerialPort &port);

// Reads a parameter or basic variable; True when a valid answer arrived, and then its
// value is kept in the unit's notation. The address is 0..31, the number fits the code.
bool Telegram_Read(platform::SerialPort &port, UnknownUnitNotices &notices, int address,
    bool isParameter, char driveTypeId, int number, int unit);

// Writes the four value bytes; True only when the drive acknowledged. Once the drive has
// answered, whatever it said, the write is not sent again.
bool Telegram_Write(platform::SerialPort &port, int address, bool isParameter, char driveTypeId,
    int number, const QByteArray &valueBytes);

} // namespace pellor
