#pragma once

#include "AcquisitionRules.h"
#include "FreeSpace.h"

#include <QString>
#include <QStringList>
#include <QTime>
#include <array>
#include <vector>

// The chart file (.cht) and the point stream file of long acquisitions. Both are
// Windows-1252 text, lines ended by CR LF.
//
// Chart file: "[INFO]", the keys "Drive Address=" .. "End Time=" one a line in their
// fixed order, an empty line, "[TIME/CONTENT]", then one data line per point:
//     #<hh:mm:ss>#<value 1>#<value 2>#<value 3>#<value 4>#
// with empty fields for the places without a parameter. The point stream file (the chart
// file's name followed by ".tcf0") holds data lines only.

// One point's time stamp and the values of its four places.
struct ChartPoint
{
    QString time;
    std::array<QString, 4> values;
};

// "#time#v1#v2#v3#v4#".
QString pointLine(const ChartPoint &point);
// The point stream file of a chart file.
QString streamFileName(const QString &chartFile);
// The time of day as a point's time stamp: "hh:mm:ss", 24 hours, with the locale's time
// separator.
QString timeStamp(const QTime &time);

// What the chart file's [INFO] section states besides uChartInfo's texts: the run's
// latched parameters and the positions of the window's lists (-1: no selection).
struct ChartSettings
{
    std::array<int, 4> parameters{kNoParameter, kNoParameter, kNoParameter, kNoParameter};
    IntervalUnit unit = IntervalUnit::S;
    QString hmsInterval; // the hh:mm:ss interval, written as the scan time in that unit
    int triggerMode = -1; // 0 Event, 1 Manual
    int event = -1; // 0..23
    int comparedParameter = -1; // the compared parameter's number
    bool contentEmpty = true; // the Content box was empty
};

// The lines of the [INFO] section up to and with "[TIME/CONTENT]", from uChartInfo
// (address, number of parameters, scan time, number of points, content, dates and times)
// and the settings.
QStringList chartHeader(const ChartSettings &settings);

// Writes the chart file whole, replacing an older one only once it is complete: the
// header, then the points in memory (padded to `numberOfPoints` lines when fewer were
// taken), or the point stream file's lines copied one by one and the stream file deleted.
// In streaming mode a disk with less than the reserve free, or a stream file that cannot
// be read, leaves the chart file with its header only and the stream file in place; each
// failure is told to the user by a message that names the file. Reads uChartInfo.
class ChartFileWriter
{
public:
    ChartFileWriter(QString chartFile, FreeSpaceQuery freeSpace);

    // False when the chart file holds no points afterwards (or was not written).
    bool writeFromMemory(const ChartSettings &settings, const std::vector<ChartPoint> &points,
        qint64 numberOfPoints);
    bool writeFromStream(const ChartSettings &settings);

private:
    QString m_chartFile;
    FreeSpaceQuery m_freeSpace;
};

// Appends one data line to the point stream file; false when it cannot be written.
bool appendPoint(const QString &streamFile, const ChartPoint &point);
