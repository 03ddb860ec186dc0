/*
 * Finds parameters in the table and works out the texts shown while browsing them. Lookups and
 * steps return an empty optional when the input is no number, nothing matches or a limit would be
 * passed, and leave the reaction to the caller. No state is kept between calls.
 */
#include "ParameterBrowsing.h"

#include "common/Formatting.h"
#include "drivecomm/ParameterTable.h"

#include <QLocale>
#include <cmath>

namespace {

constexpr int kHighestMark = 8;

// A single-precision number as text: up to seven significant digits, the user's decimal
// separator, no grouping.
QString singleText(float value)
{
    // Seven digits hide the rounding of a float: 0.1f widened to double is 0.100000001..., yet
    // prints as 0.1.
    QString text = QString::number(double(value), 'g', 7);
    const QString separator = QLocale().decimalPoint();
    if (separator != u".")
        text.replace(u'.', separator);
    return text;
}

} // namespace

std::optional<int> parameterNumber(const QString &text)
{
    const std::optional<double> value = parseNumber(text.trimmed());
    // The range is checked before the conversion to int, and NaN fails the comparison with its own
    // floor.
    if (!value || *value != std::floor(*value) || *value < 0 || *value >= kParameterCount)
        return std::nullopt;
    return int(*value);
}

std::optional<int> nextParameter(
    int from, Browse direction, const std::function<bool(int)> &accepts)
{
    // Going down adds kParameterCount - 1 instead of subtracting 1, so the remainder never turns
    // negative: from 0 it gives the last number. The start itself is tried last and can be
    // returned.
    const int step = direction == Browse::Up ? 1 : kParameterCount - 1;
    int n = from;
    for (int tried = 0; tried < kParameterCount; ++tried) {
        n = (n + step) % kParameterCount;
        if (accepts(n))
            return n;
    }
    return std::nullopt;
}

std::optional<int> lowestParameter(const tParameter &table)
{
    for (int n = 0; n < kParameterCount; ++n) {
        if (table.blnExists[std::size_t(n)])
            return n;
    }
    return std::nullopt;
}

QString markedFootnotes(const tParameter &table, const QString &marks, FootnoteLines lines)
{
    QString note;
    bool first = true;
    for (int k = 1; k <= kHighestMark; ++k) {
        if (!marks.contains(QStringLiteral("(%1)").arg(k)))
            continue;
        // With marks (2) and (3), AfterFirstLine puts a line break before both notes, the other
        // mode just before the second.
        const bool ownLine = lines == FootnoteLines::AfterFirstLine ? k > 1 : !first;
        note += (ownLine ? QStringLiteral("\n") : QString()) + footnote(table, k);
        first = false;
    }
    return note;
}

std::optional<QString> steppedContent(const QString &content, float step, float minimum,
    float maximum, Browse direction, ZeroMaximum zeroMaximum)
{
    const std::optional<double> number = parseNumber(content.trimmed());
    if (!number)
        return std::nullopt;
    const float value = direction == Browse::Up ? float(*number) + step : float(*number) - step;
    // Only the limit in the direction of travel is checked. With maximum 60 and step 0.5, going up
    // from 60 gives 60.5 and so nothing; a maximum of 0 under MeansNoLimit lets it through.
    if (direction == Browse::Up) {
        const bool unlimited = zeroMaximum == ZeroMaximum::MeansNoLimit && maximum == 0;
        if (!unlimited && value > maximum)
            return std::nullopt;
    } else if (value < minimum) {
        return std::nullopt;
    }
    return singleText(value);
}
