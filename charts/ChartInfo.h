#pragma once

#include <QString>
#include <array>

// The chart information record: the settings of one acquisition as a chart file's
// [INFO] section holds them, one text per key, kept by the library from one call of
// ChartClass to the next. The acquisition window keeps several fields current, the run
// sets the dates and times, the chart-file writer writes from it and the reader fills it.
// Everything runs on the GUI thread.
struct tChartInfo
{
    QString strFileName; // the chart file's full name (not a key of the file)
    QString strDriveAddress; // "Drive Address=": "01".."30"
    QString strNumberOfParameters; // "Number of Parameters=": "01".."04"
    QString strPXXX1; // "PXXX1=": "000".."999" or ""
    QString strPXXX2;
    QString strPXXX3;
    QString strPXXX4;
    QString strScanTime; // "Scan Time=": the interval as entered for its unit
    QString strUnit; // "Unit=": "ms", "s" or "hh:mm:ss"
    QString strNumberOfPoints; // "Number of Points="
    QString strTriggerMode; // "Trigger Mode=": "Event" or "Manual"
    QString strEvent; // "Event=": one of kEventCodes
    QString strPXXX; // "PXXX=": the compared parameter
    QString strContent; // "Content=": the compared value
    QString strStartDate; // "Start Date=", regional short date
    QString strEndDate; // "End Date="
    QString strStartTime; // "Start Time=", "hh:mm:ss"
    QString strEndTime; // "End Time="
};

// Reads and writes uChartInfo: File_ReadChartInfo, the acquisition window and run, the
// chart-file writer.
extern tChartInfo uChartInfo;

// The events of the window's list, in its order, as the chart file stores them.
inline constexpr int kEventCount = 24;
extern const std::array<const char *, kEventCount> kEventCodes;
// The trigger modes by list position: 0 "Event", 1 "Manual"; in English whatever the
// language of the texts.
extern const std::array<const char *, 2> kTriggerModeCodes;
// The interval units by list position: 0 "ms", 1 "s", 2 "hh:mm:ss".
extern const std::array<const char *, 3> kUnitCodes;

// Fills uChartInfo from the chart file's [INFO] section: strFileName takes the name,
// and each line holding a key (found anywhere in the line, exact case, the first key of
// the record's order deciding) gives its field the rest of the line after the line's
// first "=". Lines holding "[INFO]", comment lines ("'") and empty lines are passed over;
// the line "[TIME/CONTENT]" ends the reading, so the points are never read. Fields the
// file lacks keep their values. False, with uChartInfo untouched but for the name, when
// the file cannot be read.
bool File_ReadChartInfo(const QString &strFileName);

// The display text of an event code or trigger-mode code in the current language; "" for
// anything else (compared exactly, case counts).
QString Convert_EventToText(const QString &strEvent);
QString Convert_TriggerModeToText(const QString &strTriggerMode);
// The same for a position of the window's event list (0..23); "" for any other.
QString eventText(int index);
