#pragma once

#include "common/DriveModels.h"

#include <QString>
#include <array>

// The parameter table: per drive address, what the model's communication driver file
// describes of each parameter 0..999 and the user's current setting. Each deliverable
// that links this library has its own tables; nothing of them crosses a deliverable.
//
// Records: holds guParameter; the Reset_guParameter routines write it.

inline constexpr int kParameterCount = 1000; // parameter numbers 0..999
inline constexpr int kFootnoteCount = 30; // footnotes (1)..(30) of a driver file

// The description and contents of the parameters of one drive address: parallel arrays
// indexed by the parameter number, then the driver file's footnotes.
struct tParameter
{
    template <typename T> using PerParameter = std::array<T, kParameterCount>;

    PerParameter<QString> strNote; // footnote marks such as "(1)(6)"
    PerParameter<QString> strField12; // carried along, not interpreted here
    PerParameter<QString> strField13; // likewise
    PerParameter<QString> strFunction; // the description
    PerParameter<QString> strRange; // lines joined by CR LF
    PerParameter<QString> strFactory; // locale's decimal separator; lines joined by CR LF
    PerParameter<QString> strContent; // the user's setting, in the user's notation
    PerParameter<float> sngStep{}; // increment of the keypad windows' up/down keys
    PerParameter<float> sngMin{};
    PerParameter<float> sngMax{};
    PerParameter<int> intUnit{}; // unit code 0..76 handed to every read and write
    PerParameter<bool> blnExists{};
    PerParameter<QString> strUnit; // shown beside the value
    PerParameter<bool> blnEditable{};
    PerParameter<bool> blnShown{}; // takes part in the keypad windows' navigation

    // Footnote k holds the whole trimmed footnote line, its key "(k)=" included.
    QString strNote1, strNote2, strNote3, strNote4, strNote5, strNote6, strNote7, strNote8,
        strNote9, strNote10, strNote11, strNote12, strNote13, strNote14, strNote15, strNote16,
        strNote17, strNote18, strNote19, strNote20, strNote21, strNote22, strNote23, strNote24,
        strNote25, strNote26, strNote27, strNote28, strNote29, strNote30;
};

// Footnote k (1..30) of a table: strNote1 .. strNote30 by number.
QString &footnote(tParameter &table, int k);
const QString &footnote(const tParameter &table, int k);

// The tables by drive address 1..30; element 0 stays empty.
extern std::array<tParameter, kDriveTableSize> guParameter;
// A second set that this library neither fills nor reads: the keypad and set-up windows
// keep the freshly loaded description of their address in it.
extern std::array<tParameter, kDriveTableSize> guParameterBackup;

// Clears every field of all 1000 entries of the address and its 30 footnotes.
void Reset_guParameter_OneAddress(int address);
// Clears strContent of all 1000 entries of the address, nothing else.
void Reset_guParameter_UsersSetting(int address);
// Whether the address's table holds a driver's description (some parameter exists): without
// one there is no unit to convert a value with and no set to write a parameter file from.
bool isDescriptionLoaded(int address);
// True for "Yes" in any letter case; false for any other text.
bool Convert_YesNoToBoolean(const QString &text);

inline bool isParameterNumber(int number)
{
    return number >= 0 && number < kParameterCount;
}
