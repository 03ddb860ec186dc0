#pragma once

#include <QByteArray>
#include <QString>
#include <variant>

// Turns the user's text of a write into the four value bytes, or into the reason why
// nothing may be sent.
namespace pellor {

enum class WriteRefusal { NotNumeric = 2, OutOfRange = 3 };

// Tests, in this order: the text is a number; the number (in single precision) lies in
// -32768..65535; converted by the unit, it fits in four hexadecimal digits.
std::variant<QByteArray, WriteRefusal> prepareWrite(int unit, const QString &text);

} // namespace pellor
