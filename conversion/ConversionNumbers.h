#pragma once

#include <QString>
#include <optional>

// How the version rules and the content rules read contents: the program's one numeric
// test (common/Formatting.h) and its user notation.

// The content as a decimal in the user's notation; nothing when it is not a number.
std::optional<double> decimalContent(const QString &content);
// The content rounded to a whole number, halves to the even neighbour, when it is a
// number that fits 32 bits; nothing otherwise.
std::optional<qint32> wholeContent(const QString &content);
// The same within 16 bits (-32768..32767).
std::optional<qint16> wholeContent16(const QString &content);
// A computed value as the rules write it back: rounded to 15 significant digits, without
// trailing zeros or a trailing separator, the user's decimal separator, no grouping.
QString computedContent(double value);
