#pragma once

#include <QString>

// Opens the chart window for one chart file and waits until the user leaves it, then
// offers the printout the user asked for there. Reads uChartInfo.
void ShowChart(const QString &strFileName);
