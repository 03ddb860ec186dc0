#pragma once

#include <QColor>
#include <QStringList>
#include <array>

class QChart;

// Drawing one data window into a Qt chart. The chart types keep their codes 0..7; each
// draws in its nearest two-dimensional form: bars over the point categories (0, 1), lines
// (2, 3), one translucent area per curve so that curves behind stay visible (4, 5), and
// lines in which each value holds until the next point (6, 7).
enum class ChartKind { Bar, Line, Area, Step };
ChartKind chartKind(int chartType);

inline constexpr int kChartTypeCount = 8;
inline constexpr int kDefaultChartType = 3; // 2D line

// The curves' colours: red, green, blue, yellow.
inline const std::array<QColor, 4> kCurveColors{
    QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255), QColor(255, 255, 0)};

struct PlotWindow
{
    std::array<QStringList, 4> values; // curves 1..curves, one value text per point
    std::array<double, 4> scales{1, 1, 1, 1};
    int curves = 0;
    int chartType = kDefaultChartType;
    int pointsPerDivision = 1;
    qint64 firstPointNumber = 1; // the label of the window's first point
};

// Replaces the chart's series and axes by the window's points: each value multiplied by
// its curve's scale (an empty value draws 0, a value that is not a number leaves its point
// out), the X axis labelled with the point's number every points-per-division points, no
// legend, no grid, the plot area outlined with fine dots on a pale yellow background.
void fillChart(QChart *chart, const PlotWindow &window);

// Gives the X axis's point numbers the font and angle in which each shows whole in its
// division at the chart's present width: lying flat in the chart's own font while the
// widest fits, else turned upright, in a smaller font only as far as needed. fillChart
// calls it; the window calls it again whenever the chart's plot area changes.
void fitPointLabels(QChart *chart);

// The options, applied to what the chart holds.
void setChartGrid(QChart *chart, bool on);
void setChartMarkers(QChart *chart, bool on);
void setChartLines(QChart *chart, bool on);
