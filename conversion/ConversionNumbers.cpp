/*
 * Turns content texts into numbers and computed numbers back into text. The whole-number readers
 * share roundedTo, where a text that is no number and a value out of range both give nothing.
 */
#include "conversion/ConversionNumbers.h"

#include "common/Formatting.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace {

template <typename Int> std::optional<Int> roundedTo(const QString &content)
{
    const std::optional<double> value = parseNumber(content);
    if (!value)
        return std::nullopt;
    // Rounding comes before the range check: for 16 bits 32767.4 becomes 32767 and fits, while
    // 32767.5 becomes 32768 and gives nothing.
    const double rounded = std::nearbyint(*value); // the default mode rounds halves to even
    if (rounded < double(std::numeric_limits<Int>::min())
        || rounded > double(std::numeric_limits<Int>::max()))
        return std::nullopt;
    return Int(rounded);
}

} // namespace

std::optional<double> decimalContent(const QString &content)
{
    return parseNumber(content);
}

std::optional<qint32> wholeContent(const QString &content)
{
    return roundedTo<qint32>(content);
}

std::optional<qint16> wholeContent16(const QString &content)
{
    return roundedTo<qint16>(content);
}

QString computedContent(double value)
{
    if (value == 0.0)
        return QStringLiteral("0"); // no "-0"
    // QString::number writes a point in any locale, hence the replacement below.
    QString text = QString::number(value, 'g', 15);
    return text.replace(u'.', QLocale().decimalPoint());
}
