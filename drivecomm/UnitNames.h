#pragma once

#include <QString>
#include <optional>

// The unit names of the driver files (field 6, e.g. "DirectF0") and their unit codes
// 0..76, which every read and write of a parameter hands to the serial link.

inline constexpr int kLastUnitCode = 76;
// The units whose value is a map of bits, shown as a row of 0 and 1 ("00010010").
inline constexpr int kUnitDI1DI8 = 75;
inline constexpr int kUnitRL1RL2RL3DO1DO2 = 76;
inline bool isBitMapUnit(int unitCode)
{
    return unitCode == kUnitDI1DI8 || unitCode == kUnitRL1RL2RL3DO1DO2;
}

// The name of a unit code 1..76 ("CurrentF0" .. "13BitsRPMF5", "DependsOnP210",
// "DependsOnP529", "DI1DI8", "RL1RL2RL3DO1DO2"); "" for any other code.
QString unitName(int unitCode);

// The code of a unit name, matched in full and in any letter case, the text untrimmed.
// An unknown name shows the unknown-unit message naming the parameter and gives 0.
int Convert_UnitStringToUnitInteger(const QString &strUnit, int parameter);
// The code of a unit name as above; nothing, and no message, for an unknown name.
std::optional<int> unitCodeOf(const QString &strUnit);
// The unknown-unit message for a parameter's unit name.
void showUnknownUnit(const QString &strUnit, int parameter);
