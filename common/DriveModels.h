#pragma once

#include <QLatin1String>

// The drive network and the model names, in one place.
//
// A network holds up to 30 drives at addresses 1..30; address 0 means "no drive selected".
// Tables kept per address (the drive records, the parameter tables) are indexed 0..30.

inline constexpr int kFirstDriveAddress = 1;
inline constexpr int kLastDriveAddress = 30;
inline constexpr int kDriveTableSize = kLastDriveAddress + 1;

constexpr bool isDriveAddress(int address)
{
    return address >= kFirstDriveAddress && address <= kLastDriveAddress;
}

// Model names exactly as drive records, driver files and identification spell them; the
// lists of models live in common/Lists.h.
namespace model {
inline constexpr QLatin1String KVX02{"KVX-02"};
inline constexpr QLatin1String KVX03{"KVX-03"};
inline constexpr QLatin1String KVX04{"KVX-04"};
inline constexpr QLatin1String KVX05{"KVX-05"};
inline constexpr QLatin1String KVX06{"KVX-06"};
inline constexpr QLatin1String KVX07{"KVX-07"};
inline constexpr QLatin1String KVX08{"KVX-08"};
inline constexpr QLatin1String KVX09{"KVX-09"};
inline constexpr QLatin1String ZRT03{"ZRT-03"};
inline constexpr QLatin1String ZRT04{"ZRT-04"};
inline constexpr QLatin1String ZRT05{"ZRT-05"};
inline constexpr QLatin1String ZRT06{"ZRT-06"};
inline constexpr QLatin1String YBN04{"YBN-04"};
inline constexpr QLatin1String YBN05{"YBN-05"};
inline constexpr QLatin1String DQVA03{"DQV-(A)03"};
inline constexpr QLatin1String DQV04{"DQV-04"};
inline constexpr QLatin1String XKA01{"XKA-01"};
} // namespace model
