#pragma once

#include <QImage>
#include <QString>
#include <array>

// What the chart report prints of the chart window besides uChartInfo: per curve its
// parameter label (empty for a curve the chart does not draw), description and scale; the
// three options; the chart type's text.
struct ChartReportContent
{
    struct Curve
    {
        QString label; // "P004", or empty
        QString description;
        QString scale;
    };
    std::array<Curve, 4> curves;
    bool grid = false;
    bool marker = false;
    bool line = true;
    QString chartType;
};

// Prints the one-page chart report to the current printer: the page header, the settings
// of the chart (uChartInfo and `content`) in black Times New Roman 12 with bold labels and
// the curves in their colours, then the picture at its own size. The page is never broken:
// a picture taller than the room left stays on it. A progress window passes steps 0 to 3.
// When the printer fails the user is told the printout is incomplete. Reads uChartInfo.
void PrintChart(const QImage &picChart, const ChartReportContent &content);
