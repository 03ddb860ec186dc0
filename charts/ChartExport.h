#pragma once

#include <QString>
#include <functional>

namespace platform {
class Spreadsheet;
}

// The chart export: the chart file shown (uChartInfo.strFileName), its information and all
// its points, into an .xlsx workbook beside it, named after it with ".xlsx" appended.
//
// Sheet "Chart1" holds the information block in rows 1 to 18 (key names in column 1, the
// stored texts in column 2), "[TIME/CONTENT]" in row 20 and the column heads in row 21;
// the points follow from row 22, one row per point line of the file: the time, then the
// four values (a value that reads as a number with either decimal separator is a number
// cell, an empty one no cell). A sheet takes rows up to 65534; the next point goes to row 1
// of the next sheet ("Chart2", ...), which is added and named as soon as the row count
// passes the limit.

// The workbook of a chart file: its full name followed by ".xlsx".
QString workbookFileName(const QString &chartFile);

inline constexpr int kExportRowLimit = 65534;
inline constexpr int kExportFirstDataRow = 22;

struct ChartWorkbookFill
{
    qint64 points = 0; // point lines written
    bool readable = true; // false when the chart file could not be read
};

// Fills the workbook from the chart file and uChartInfo. `afterPoint` is called with the
// number of points written after each point; returning false stops the reading there.
ChartWorkbookFill fillChartWorkbook(platform::Spreadsheet &workbook, const QString &chartFile,
    const std::function<bool(qint64)> &afterPoint);

// The Export button: asks before replacing an existing workbook and before exporting, calls
// `hideWindow` once the export is confirmed, shows a progress window (Esc stops the
// reading; the points so far are saved) and tells where the workbook was saved, or that it
// could not be written. An existing workbook is replaced only by a complete one; answering
// Yes to replacing it and then No to the export removes it. Reads uChartInfo.
void exportChart(const std::function<void()> &hideWindow);
