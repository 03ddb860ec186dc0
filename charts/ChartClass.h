#pragma once

#include "platform/Export.h"

#include <QString>

// The chart library: the acquisition of drive parameters over time and the chart window.
// Each window opens modally and returns when the user closes it.
//
// Everything runs on the GUI thread.
class TARVENHOLD_EXPORT ChartClass
{
public:
    // Loads the settings last published (options, project, folders, language).
    ChartClass();
    // Writes this library's copy of the settings back.
    ~ChartClass();
    ChartClass(const ChartClass &) = delete;
    ChartClass &operator=(const ChartClass &) = delete;

    void AcquireVar();
    void CreateChart(const QString &strChartFile);
};
