#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>
#include <type_traits>

// Numbers as texts, and the small text helpers of the driver and record files.
// Number texts in the user's notation carry the decimal separator of the user's locale
// (QLocale(), looked up at each call), an ASCII minus sign and no thousands separators.

// The one "is numeric" test of the program: after trimming, an optional sign, digits with
// at most one decimal separator of the user's locale, and an optional exponent ("1,5E-3"
// on a comma locale). No thousands separators, currency signs, "&H" or the other separator.
bool isNumeric(const QString &text);
// The value of a text that passes isNumeric(); nothing for any other text.
std::optional<double> parseNumber(const QString &text);

// The value with exactly `decimals` decimals, rounded half away from zero on its decimal
// value (2.675 gives 2.68), at least `minimumIntegerDigits` integer digits, no grouping,
// the user's decimal separator. Minus zero is written without its sign.
QString formatDecimals(double value, int decimals, int minimumIntegerDigits = 1);
// The same for a format pattern such as "#####0.00", "0.0" or "000": the zeros before
// the point give the minimum of integer digits, the zeros and '#' after it the decimals.
QString formatPattern(double value, const QString &pattern);

QString FormatXX(int intNumber); // at least two digits: 7 gives "07"
QString FormatPXXX(int intP); // "P" and at least three digits: "P005"
QString FormatPXXXNew(int number); // at least three digits: "005"
QString FormatXXX(int number); // the same as FormatPXXXNew
// The text padded on the left to intStringLength characters, with blanks when
// strInsertChar is "" or " ", else with its first character.
QString FormatStringVal(const QString &text, int intStringLength, const QString &strInsertChar);
// A firmware version number as the drive reports it, as the project stores it:
// 2.6 gives "2.60", 112.05 "B2.05", 131.5 "D1.50"; always with a point.
QString FormatFirmwareVersion(double dblFV);

// sFullString without the first occurrence of sChar (unchanged when it does not occur).
QString ExtractCharacter(const QString &sFullString, const QString &sChar);
// How many characters of strString equal strCharacter (0 unless it is one character).
int CountCharacter(const QString &strString, const QString &strCharacter);
// The blank-trimmed field between the lngStartOccurrence-th and the lngEndOccurrence-th
// "#" of a driver line (occurrence 0 is the start of the line); "" when the line holds
// fewer "#".
QString ExtractStringFromString(
    const QString &strMainString, qint32 lngStartOccurrence, qint32 lngEndOccurrence);
// A number text that may carry either separator, with its first separator made the
// user's locale's: on a point locale the first "," becomes ".", on a comma locale the
// first "." becomes ",".
QString AtualizaPontoFlutuanteConformeLocalizacao(const QString &strStringOriginal);

// Sets every element of a two-dimensional array (rows of elements) to intValue.
template <typename Array2D> void ResetintArrayNRows2Cols(Array2D &arrintArray, int intValue)
{
    for (auto &row : arrintArray) {
        for (auto &element : row)
            element = intValue;
    }
}

// Sets every element of a byte array to bytCharacter.
template <typename ByteArray> void ResetbytArray(ByteArray &arrbytArray, unsigned char bytCharacter)
{
    for (auto &element : arrbytArray)
        element = static_cast<std::remove_reference_t<decltype(element)>>(bytCharacter);
}

// A date in the regional short form, and a time in the regional form with seconds and
// without a time zone, as logs and printouts show them.
QString regionalDate(const QDate &date);
QString regionalTime(const QTime &time);

// Blanks (spaces and tabs) removed from both ends, or from the start only.
QString trimBlanks(const QString &text);
QString trimLeftBlanks(const QString &text);
