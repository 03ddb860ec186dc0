/*
 * Settings rules as free functions that keep no state, so a window and a run can apply them alike.
 * Entries come in as text and go through parseNumber or, for hh:mm:ss, through group, which reads
 * two digits at a fixed place. The rest estimates a chart file's size and decides which events a
 * model offers.
 */
#include "AcquisitionRules.h"

#include "common/DriveModels.h"
#include "common/Formatting.h"

#include <QStringList>
#include <cmath>

int timerIntervalMs(IntervalUnit unit, const QString &intervalText)
{
    if (unit == IntervalUnit::Hms)
        return 1000;
    const std::optional<double> value = parseNumber(intervalText);
    if (!value)
        return 1000;
    // Seconds are rounded to whole milliseconds (0.25 gives 250), while a fraction of a
    // millisecond is dropped (250.9 gives 250). The clamp comes before the cast because a double
    // outside the range of int has no defined conversion.
    const double ms = unit == IntervalUnit::S ? std::round(*value * 1000) : std::trunc(*value);
    return int(std::clamp(ms, 1.0, double(std::numeric_limits<int>::max())));
}

std::optional<double> wholeNumber(const QString &text)
{
    const std::optional<double> value = parseNumber(text);
    if (!value)
        return std::nullopt;
    const double rounded = std::round(*value);
    return rounded == 0 ? 0.0 : rounded; // no "-0"
}

QString wholeNumberText(double value)
{
    return QString::number(value, 'f', 0);
}

namespace {

std::optional<int> group(const QString &text, int from)
{
    const QString digits = text.mid(from, 2);
    if (digits.size() != 2 || !digits[0].isDigit() || !digits[1].isDigit())
        return std::nullopt;
    return digits.toInt();
}

} // namespace

HmsVerdict checkHms(const QString &text)
{
    const std::optional<int> hours = group(text, 0);
    // A later group is parsed only when the one before it is a number, so a value in seconds means
    // all three can be dereferenced below.
    const std::optional<int> minutes = hours ? group(text, 3) : std::nullopt;
    const std::optional<int> seconds = minutes ? group(text, 6) : std::nullopt;
    if (!seconds)
        return HmsVerdict::NotNumeric;
    if ((*hours == 0 && *minutes == 0 && *seconds == 0) || *hours > 23 || *minutes > 59
        || *seconds > 59)
        return HmsVerdict::OutOfRange;
    return HmsVerdict::Accepted;
}

int hmsSeconds(const QString &text)
{
    return group(text, 0).value_or(0) * 3600 + group(text, 3).value_or(0) * 60
        + group(text, 6).value_or(0);
}

QString hmsText(int hours, int minutes, int seconds)
{
    return FormatXX(hours) + u':' + FormatXX(minutes) + u':' + FormatXX(seconds);
}

double requiredChartBytes(double points, int parameters)
{
    // For 1000 points of 4 parameters: 2 x (350 + 15000 + 20000) = 70700 bytes.
    const float n = float(points);
    const float p = float(parameters);
    return double(2.0f * (350.0f + 15.0f * n + 5.0f * p * n));
}

bool fitsOnDisk(qint64 freeBytes, double requiredBytes)
{
    // Taken in double, so the difference may go below zero and the answer is then false for a
    // positive estimate.
    return double(freeBytes) - double(kReservedDiskBytes) > requiredBytes;
}

bool isComparisonEvent(int index)
{
    return index >= kFirstComparisonEvent && index <= kFirstComparisonEvent + 4;
}

bool eventAvailable(int index, const QString &model)
{
    if (index >= 0 && index <= 2) {
        const QStringList statusModels{
            model::KVX05, model::KVX07, model::KVX08, model::KVX09, model::XKA01};
        return statusModels.contains(model);
    }
    if (index >= 3 && index <= 18)
        return model == model::KVX09;
    return true;
}
