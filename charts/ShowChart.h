#pragma once

#include <QString>

// Opens the chart window for one chart file and waits until the user leaves it. Left with
// Print, the chart's picture goes to the clipboard and, when the user confirms "Print ?",
// the chart report is printed. The window is unloaded at the end, whichever way it was left.
// Reads and writes uChartInfo and MyConf (the chart options).
void ShowChart(const QString &strFileName);

// The print request: true only between a Print in the chart window and the end of the
// ShowChart call that showed it.
extern bool gblnPrintChart;
