/*
 * Holds the link state, created on first use. The address table is all zero until
 * AddressTable_Initialize runs, and addressCharacter does no range check.
 */
#include "LinkState.h"

namespace pellor {

LinkState &linkState()
{
    static LinkState state;
    return state;
}

void AddressTable_Initialize()
{
    auto &table = linkState().addressTable;
    for (int address = 0; address <= kLastProtocolAddress; ++address)
        table[std::size_t(address)] = char(64 + address);
}

char addressCharacter(int address)
{
    return linkState().addressTable[std::size_t(address)];
}

} // namespace pellor
