#pragma once

#include "platform/Export.h"

#include <QString>

// The chart library: the acquisition of drive parameters over time into chart files, and
// the chart window. Each window opens modally and returns when the user closes it.
//
//   ClassVars_Write();                       // publish the settings first
//   auto chart = std::make_unique<ChartClass>();
//   chart->AcquireVar();                     // opens the serial link for the window's life
//   chart.reset();                           // writes the settings back
//
// Everything runs on the GUI thread.
//
// MyConf: loaded when created, saved when released.
// MyProject: loaded when created, saved when released.
// guDrive: loaded when created.
class TARVENHOLD_EXPORT ChartClass
{
public:
    // Loads the settings last published (options, project, folders, language, drives).
    ChartClass();
    // Writes this library's copy of the settings back.
    ~ChartClass();
    ChartClass(const ChartClass &) = delete;
    ChartClass &operator=(const ChartClass &) = delete;

    // Opens the serial link, shows the acquisition window modally, and closes the link
    // when the window is closed or hidden by its View Chart button.
    void AcquireVar();
    // Shows the chart window for an existing chart file (full path).
    void CreateChart(const QString &strChartFile);
};
