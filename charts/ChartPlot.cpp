/*
 * Turns a window of value texts into the series and axes of a Qt chart, then adjusts what is
 * already drawn. fillChart clears the chart, builds both axes, converts and scales the values
 * while tracking their lowest and highest, and ends by fitting the point numbers to the width.
 * Later calls find their targets by asking the chart for its series and axes, so they must follow
 * fillChart, and a new fillChart discards the options they set. Two dynamic properties carry state
 * between calls: the curve's colour on each line or area and the original label font on the X
 * axis.
 */
#include "ChartPlot.h"

#include "ChartLines.h"

#include <QAreaSeries>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsTextItem>
#include <QLineSeries>
#include <QTextDocument>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int kLineWidth = 2;
constexpr const char *kCurveColor = "curveColor"; // the colour a hidden line keeps

// Reads the colour fillChart stored on the series. The pen cannot serve for this, because hiding a
// line replaces its pen and loses the colour.
QColor curveColor(const QAbstractSeries *series)
{
    return series->property(kCurveColor).value<QColor>();
}

// An alpha of 90 out of 255 lets about a third of the colour cover what lies behind.
QColor translucent(QColor color)
{
    color.setAlpha(90);
    return color;
}

// The point numbers: the font they start from, and how they are measured against their
// divisions, as the chart measures a label before it cuts it short with "...".
constexpr const char *kBaseFont = "baseFont";
constexpr double kLabelPadding = 4; // the chart's room on either side of an axis label
constexpr double kLabelMargin = 0.5; // the chart's margin around a label's text
constexpr double kSmallestLabelPoints = 6;
constexpr double kLabelPointStep = 0.5;
constexpr int kTurned = -90; // degrees: upright, read from below

// Lays the text out in a throwaway item, so the size includes the document margin and not just the
// glyphs.
QSizeF labelSize(const QFont &font, const QString &text)
{
    QGraphicsTextItem item;
    item.document()->setDocumentMargin(kLabelMargin);
    item.setFont(font);
    item.setPlainText(text);
    return item.boundingRect().size();
}

} // namespace

// Types 2 and 3, and also any code outside 0 to 7, draw as lines.
ChartKind chartKind(int chartType)
{
    switch (chartType) {
    case 0:
    case 1:
        return ChartKind::Bar;
    case 4:
    case 5:
        return ChartKind::Area;
    case 6:
    case 7:
        return ChartKind::Step;
    default:
        return ChartKind::Line;
    }
}

void fillChart(QChart *chart, const PlotWindow &window)
{
    chart->removeAllSeries();
    // removeAxis hands ownership back to the caller, so each axis is deleted here. The loop runs
    // over a returned list, which removing axes does not disturb.
    for (QAbstractAxis *axis : chart->axes())
        chart->removeAxis(axis), delete axis;
    chart->setTitle({});
    chart->legend()->hide();
    chart->setBackgroundBrush(QColor(255, 255, 230));
    chart->setBackgroundPen(QPen(Qt::black, 3, Qt::SolidLine));
    chart->setBackgroundRoundness(0);
    chart->setPlotAreaBackgroundVisible(true);
    chart->setPlotAreaBackgroundBrush(Qt::NoBrush);
    chart->setPlotAreaBackgroundPen(QPen(Qt::black, 1, Qt::DotLine));

    const ChartKind kind = chartKind(window.chartType);
    // The first curve sets the number of points. Every other drawn curve must hold at least as
    // many values, since all are indexed up to this count, and curves must not exceed 4.
    const int points = window.curves > 0 ? int(window.values[0].size()) : 0;

    auto *axisX = new QCategoryAxis;
    axisX->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axisX->setGridLineVisible(false);
    auto *axisY = new QValueAxis;
    axisY->setGridLineVisible(false);
    chart->addAxis(axisX, Qt::AlignBottom);
    chart->addAxis(axisY, Qt::AlignLeft);
    // Kept so that each later fit starts from the original font; otherwise a font once made
    // smaller could not grow back when the chart widens.
    axisX->setProperty(kBaseFont, axisX->labelsFont());

    const int step = std::max(1, window.pointsPerDivision);
    // Labels sit at the zero-based position but show the file's point number: 25 points from
    // number 101 with 10 per division give 101, 111 and 121 at 0, 10 and 20.
    for (int r = 0; r < points; r += step)
        axisX->append(QString::number(window.firstPointNumber + r), r);
    // Bars are centred on their positions, so half a place is added at both ends: 20 points run
    // from -0.5 to 19.5. Steps need one place more than lines because the last value also holds
    // for a full division. The lower limit of 1 keeps the range from being empty with no point or
    // a single one.
    if (kind == ChartKind::Bar)
        axisX->setRange(-0.5, std::max(points, 1) - 0.5);
    else
        axisX->setRange(0, std::max(kind == ChartKind::Step ? points : points - 1, 1));

    // The limits start crossed, so low > high after the loop means that no value was a number.
    double low = std::numeric_limits<double>::max();
    double high = std::numeric_limits<double>::lowest();
    QBarSeries *bars = kind == ChartKind::Bar ? new QBarSeries : nullptr;
    for (int s = 0; s < window.curves; ++s) {
        const QColor color = kCurveColors[std::size_t(s)];
        const QStringList &values = window.values[std::size_t(s)];
        auto *line = kind == ChartKind::Bar ? nullptr : new QLineSeries;
        auto *set = bars ? new QBarSet(QString::number(s + 1)) : nullptr;
        QList<QPointF> drawn;
        for (int r = 0; r < points; ++r) {
            const QString &text = values[r];
            // An empty value is a point at 0; a value that is not a number is no point.
            const std::optional<double> number
                = text.isEmpty() ? std::optional<double>(0.0) : chartNumber(text);
            if (!number) {
                // A bar's position is its index in the set, so a gap must be filled with 0 or the
                // later bars would move left. The filler does not count towards the limits.
                if (set)
                    set->append(0.0);
                continue;
            }
            const double y = double(window.scales[std::size_t(s)]) * *number;
            low = std::min(low, y);
            high = std::max(high, y);
            if (set)
                set->append(y);
            else if (kind == ChartKind::Step)
                drawn << QPointF(r, y) << QPointF(r + 1, y);
            else
                drawn << QPointF(r, y);
        }
        if (set) {
            set->setColor(color);
            set->setBorderColor(color.darker());
            bars->append(set);
            // With bars no line series was created, so the code below must not be reached.
            continue;
        }
        line->replace(drawn);
        line->setProperty(kCurveColor, color);
        line->setColor(color);
        line->setPen(QPen(color, kLineWidth));
        if (kind == ChartKind::Area) {
            auto *area = new QAreaSeries(line);
            line->setParent(area); // the area keeps its curve but does not own it
            area->setProperty(kCurveColor, color);
            area->setColor(translucent(color));
            area->setBorderColor(color);
            area->setPen(QPen(color, kLineWidth));
            chart->addSeries(area);
            area->attachAxis(axisX);
            area->attachAxis(axisY);
        } else {
            // The series must belong to the chart before an axis can be attached to it; the same
            // order holds for areas and bars.
            chart->addSeries(line);
            line->attachAxis(axisX);
            line->attachAxis(axisY);
        }
    }
    if (bars) {
        bars->setBarWidth(0.8);
        chart->addSeries(bars);
        bars->attachAxis(axisX);
        bars->attachAxis(axisY);
    }
    if (low > high)
        low = high = 0;
    if (kind != ChartKind::Line && kind != ChartKind::Step) {
        low = std::min(low, 0.0); // bars and areas stand on zero
        high = std::max(high, 0.0);
    }
    // A flat curve would give an axis without height: lines all at 5 get 5 to 6, while bars at 5
    // already span 0 to 5.
    if (low == high)
        high = low + 1;
    axisY->setRange(low, high);
    // Widens the range to round tick values, so the axis may reach beyond low and high.
    axisY->applyNiceNumbers();
    fitPointLabels(chart);
}

void fitPointLabels(QChart *chart)
{
    const QList<QAbstractAxis *> axes = chart->axes(Qt::Horizontal);
    auto *axis = axes.isEmpty() ? nullptr : qobject_cast<QCategoryAxis *>(axes.first());
    // Before the chart has been laid out its plot area has no width; the labels then stay as they
    // are until a later call.
    if (!axis || axis->count() == 0 || chart->plotArea().width() <= 0)
        return;
    const QStringList labels = axis->categoriesLabels();
    // The chart gives each label an equal share of the axis, the empty one past the last
    // division included, less its padding.
    const double room = chart->plotArea().width() / double(labels.size() + 1) - 2 * kLabelPadding;
    QFont font = axis->property(kBaseFont).value<QFont>();
    double widest = 0;
    for (const QString &label : labels)
        widest = std::max(widest, labelSize(font, label).width());
    int angle = 0;
    if (widest > room) {
        // Upright, a label needs the height of one line, however many digits it has.
        angle = kTurned;
        // Shrinks by half points down to 6 at the smallest, even if the label is still too high
        // then. A font sized in pixels reports -1 points and is left as it is.
        while (font.pointSizeF() - kLabelPointStep >= kSmallestLabelPoints
            && labelSize(font, labels.first()).height() > room)
            font.setPointSizeF(font.pointSizeF() - kLabelPointStep);
    }
    // Font and angle are set only when they differ. Setting them lays the chart out again, which
    // can change the plot area and lead to another call; an unchanged result ends that cycle.
    if (axis->labelsFont() != font)
        axis->setLabelsFont(font);
    if (axis->labelsAngle() != angle)
        axis->setLabelsAngle(angle);
}

void setChartGrid(QChart *chart, bool on)
{
    for (QAbstractAxis *axis : chart->axes())
        axis->setGridLineVisible(on);
}

// A bar series matches neither cast and is passed over, here and in setChartLines.
void setChartMarkers(QChart *chart, bool on)
{
    for (QAbstractSeries *series : chart->series()) {
        if (auto *xy = qobject_cast<QXYSeries *>(series))
            xy->setPointsVisible(on);
        else if (auto *area = qobject_cast<QAreaSeries *>(series))
            area->setPointsVisible(on);
    }
}

void setChartLines(QChart *chart, bool on)
{
    for (QAbstractSeries *series : chart->series()) {
        if (auto *xy = qobject_cast<QXYSeries *>(series)) {
            // Only the pen goes, so the points' own visibility is not touched; switching on
            // rebuilds the pen from the stored colour.
            xy->setPen(on ? QPen(curveColor(xy), kLineWidth) : QPen(Qt::NoPen));
        } else if (auto *area = qobject_cast<QAreaSeries *>(series)) {
            area->setPen(on ? QPen(curveColor(area), kLineWidth) : QPen(Qt::NoPen));
        }
    }
}
