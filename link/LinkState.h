#pragma once

#include <QByteArray>
#include <QString>
#include <array>

namespace pellor {

// Control characters of the drive protocol.
inline constexpr char STX = 2;
inline constexpr char ETX = 3;
inline constexpr char EOT = 4;
inline constexpr char ENQ = 5;
inline constexpr char ACK = 6;
inline constexpr char NAK = 21;

inline constexpr int kReadAnswerLength = 14;
inline constexpr int kWriteAnswerLength = 2;
inline constexpr int kLastAddress = 31;

// What the link keeps between exchanges. There is one for the whole library, shared by
// every PellorClass object of the process: an object sees the kept value and the P208,
// P210 and P529 contents that an earlier object left.
struct LinkState
{
    int telegramTimeout = 0; // ms; copied from the options when an object is created
    qint32 modemDelay = 0; // ms; likewise
    bool modem = false;
    std::array<char, kLastAddress + 1> addressTable{};
    QByteArray lastTelegram;
    QByteArray lastAnswer;
    QString keptText;
    double keptNumber = 0;
    int p208 = 0;
    int p210 = 0;
    int p529 = 0;
};

LinkState &linkState();

// Address n travels as the character 64 + n: "@" for 0, "A" for 1 ... "_" for 31.
void AddressTable_Initialize();

inline bool isValidAddress(int address)
{
    return address >= 0 && address <= kLastAddress;
}

} // namespace pellor
