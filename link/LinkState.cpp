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
    for (int address = 0; address <= kLastAddress; ++address)
        table[std::size_t(address)] = char(64 + address);
}

} // namespace pellor
