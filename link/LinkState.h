#pragma once

#include "TelegramFrames.h"

#include <QString>
#include <array>

namespace pellor {

// What the link keeps between exchanges, program-wide by design. There is one for the whole
// library, shared by every PellorClass object of the process: an object sees the kept value
// and the P208, P210 and P529 contents that an earlier object left. A telegram and its answer
// are not kept: the exchange hands them to the routines that judge them.
struct LinkState
{
    int telegramTimeout = 0; // ms; copied from the options when an object is created
    qint32 modemDelay = 0; // ms; likewise
    bool modem = false;
    std::array<char, kLastProtocolAddress + 1> addressTable{};
    QString keptText;
    double keptNumber = 0;
    int p208 = 0;
    int p210 = 0;
    int p529 = 0;
};

LinkState &linkState();

// Address n travels as the character 64 + n: "@" for 0, "A" for 1 ... "_" for 31.
void AddressTable_Initialize();
// The character of an address 0..31 in the address table.
char addressCharacter(int address);

} // namespace pellor
