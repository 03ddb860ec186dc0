#pragma once

#include <QString>
#include <optional>

// The rules of the acquisition's settings, apart from the window that shows them: the
// interval of the timers, the hh:mm:ss interval, the disk estimate of a chart file and
// which events a drive model offers.

// The interval units by their list position.
enum class IntervalUnit { Ms = 0, S = 1, Hms = 2 };

inline constexpr int kMinimumIntervalMs = 200; // what a run may use
inline constexpr int kMaximumIntervalMs = 65535;
inline constexpr int kMaximumIntervalS = 65;
inline constexpr qint64 kMaximumPoints = 2000000000;
// More points than these go to the point stream file instead of memory.
inline constexpr qint64 kMemoryPoints = 2500;
// The space a run keeps free on the chart file's disk.
inline constexpr qint64 kReservedDiskBytes = 100000000;
inline constexpr int kNoParameter = 999; // a place without a parameter
inline constexpr int kFirstComparisonEvent = 19; // "<PXXX> > Content" .. "<PXXX> <= Content"

// The timers' interval: the milliseconds entered, the seconds entered times 1000, or
// 1000 for hh:mm:ss (a stopwatch counts the ticks). An entry that is not a number gives
// 1000; the result is at least 1.
int timerIntervalMs(IntervalUnit unit, const QString &intervalText);

// The whole number a numeric entry rounds to (half away from zero), as the entry is
// rewritten; nothing for a text that is not a number.
std::optional<double> wholeNumber(const QString &text);
QString wholeNumberText(double value);

// The check of an hh:mm:ss entry ("01:30:00"; unfilled places hold "_").
enum class HmsVerdict {
    Accepted,
    NotNumeric, // a group is not a number: "Incorrect value: use format hh:mm:ss"
    OutOfRange, // "00:00:00", hours above 23, minutes or seconds above 59
};
HmsVerdict checkHms(const QString &text);
// The interval of an hh:mm:ss text in seconds; 0 for a group that is not a number.
int hmsSeconds(const QString &text);
// Hours, minutes and seconds as "hh:mm:ss".
QString hmsText(int hours, int minutes, int seconds);

// The estimated size of a chart file of `points` points of `parameters` parameters,
// computed in single precision as the estimate always was: 2 x (350 + 15 N + 5 P N).
double requiredChartBytes(double points, int parameters);
// True when the free bytes less the reserve exceed the estimate.
bool fitsOnDisk(qint64 freeBytes, double requiredBytes);

// Whether a drive model offers the event of list position `index`: the status events
// (0..2) on KVX-05, KVX-07, KVX-08, KVX-09 and XKA-01, the digital inputs (3..18) on the
// KVX-09, the comparisons (19..23) on every model.
bool eventAvailable(int index, const QString &model);
bool isComparisonEvent(int index);
