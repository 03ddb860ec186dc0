#pragma once

// The operating modes a KVX-09 reports in basic variable 6 (read with unit code 7), and
// the commissioning commands written to basic variable 7 (unit code 7) to end them.
inline constexpr int kModeInitialPowerup = 1;
inline constexpr int kModeVectorControl = 2;
inline constexpr int kModeSelfTuning = 4;

// True for the three commissioning modes; every other value means none.
constexpr bool isCommissioningMode(int mode)
{
    return mode == kModeInitialPowerup || mode == kModeVectorControl || mode == kModeSelfTuning;
}
