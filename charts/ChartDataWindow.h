#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

// The data window of the chart window: which run of point lines of a chart file the chart
// shows, 25 divisions of a chosen number of points, moved with a scroll bar and sized with
// the points-per-division slider. The model holds the scroll bar's and the slider's
// settings and the window's lines; the window copies them to its controls and reads the
// lines through `read` whenever the model says the shown window changed. No widget here.
//
// Line numbers count every line of the file from 1. The scroll bar's range is at most
// 32767 positions; a file of more points is spread evenly over it.
class ChartDataWindow
{
public:
    static constexpr int kDivisions = 25;
    static constexpr int kMaxPointsPerDivision = 100;
    static constexpr int kScrollLimit = 32767;

    struct ScrollBar
    {
        int maximum = 0;
        int smallChange = 1;
        int largeChange = 1;
        int position = 0;
        bool visible = true; // the slider and its label go with it
    };

    // `read` draws the window the lines now name.
    ChartDataWindow(qint64 numberOfPoints, std::function<void()> read);

    // Opening: one point per division, no lines, the scroll bar set up.
    void open();
    // The data section begins at line `firstDataLine` (0: the file has none).
    void placeAt(qint64 firstDataLine);

    // The scroll bar moved to `position` (also when the slider moves it): the window
    // follows and is read.
    void scrollTo(int position);
    // The slider moved to `value`: the window keeps its first line and grows or shrinks at
    // its end; a value whose window would be wider than the file steps back until it fits.
    void slideTo(int value);
    // The scroll bar's range and steps for the current points per division.
    void setUpScrollBar();

    qint64 numberOfPoints() const { return m_points; }
    int pointsPerDivision() const { return m_pointsPerDivision; }
    int sliderValue() const { return m_slider; }
    int width() const { return kDivisions * m_pointsPerDivision; }
    // How many points a read holds: the width, or the whole file when it is narrower.
    int capacity() const;
    const ScrollBar &scrollBar() const { return m_scroll; }

    qint64 firstDataLine() const { return m_firstDataLine; }
    qint64 windowFirstLine() const { return m_windowFirstLine; }
    qint64 windowEndLine() const { return m_windowEndLine; } // not part of the window
    // The number in the data section of the window's first point (1 for the file's first).
    qint64 firstPointNumber() const { return m_windowFirstLine - m_firstDataLine + 1; }

private:
    double positionsPerLine() const;

    qint64 m_points;
    std::function<void()> m_read;
    int m_pointsPerDivision = 1;
    int m_slider = 1;
    qint64 m_firstDataLine = 0;
    qint64 m_windowFirstLine = 0;
    qint64 m_windowEndLine = 0;
    ScrollBar m_scroll;
};

// The points of one data window as read from the file: per curve 1..curves a list of
// `capacity` value texts (a null text where no line supplied one), and the window's lines
// that begin with "#" but are not point lines.
struct DataWindowRead
{
    struct BadLine
    {
        qint64 number;
        QString text;
    };
    std::array<QStringList, 4> values;
    QList<BadLine> badLines;
    bool readable = true;
};

// Reads lines firstLine up to, not including, endLine (to the end of the file when
// endLine is 0) of a chart file: point lines give their values to the curves 1..curves, at
// most `capacity` points; surplus point lines are passed over.
DataWindowRead readDataWindow(
    const QString &fileName, qint64 firstLine, qint64 endLine, int curves, int capacity);

// The line after the "[TIME/CONTENT]" line (found anywhere in a line, exact case); 0 when
// the file has none or cannot be read.
qint64 findChartDataSection(const QString &fileName);
