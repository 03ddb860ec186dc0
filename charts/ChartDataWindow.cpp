/*
 * Turns moves of a scroll bar and a slider into a range of file lines, and reads such a range into
 * value texts per curve. The line found by findChartDataSection is what placeAt expects; from then
 * on scrollTo and slideTo work out the window's lines and call the read callback, for which
 * readDataWindow can fetch the texts. Position and line number are converted both ways through
 * positionsPerLine, so the scroll range must be set up for the current width before either
 * conversion.
 */
#include "ChartDataWindow.h"

#include "ChartLines.h"
#include "ChartLogging.h"
#include "common/TextFile.h"

#include <algorithm>
#include <cmath>

namespace {

// To the nearest whole number, halves to the even neighbour.
qint64 roundEven(double value)
{
    return qint64(std::nearbyint(value));
}

} // namespace

ChartDataWindow::ChartDataWindow(qint64 numberOfPoints, std::function<void()> read)
    : m_points(numberOfPoints)
    , m_read(std::move(read))
{ }

int ChartDataWindow::capacity() const
{
    return m_points > width() ? width() : int(m_points);
}

void ChartDataWindow::open()
{
    m_pointsPerDivision = 1;
    m_slider = 1;
    m_windowFirstLine = 0;
    m_windowEndLine = 0;
    setUpScrollBar();
}

void ChartDataWindow::placeAt(qint64 firstDataLine)
{
    m_firstDataLine = firstDataLine;
    if (firstDataLine > 0) {
        m_windowFirstLine = firstDataLine;
        m_windowEndLine = firstDataLine + width();
    }
}

// Needs more points than the window is wide: equal numbers would divide by zero, so the callers
// rule that case out first.
double ChartDataWindow::positionsPerLine() const
{
    return double(m_scroll.maximum) / double(m_points - width());
}

void ChartDataWindow::setUpScrollBar()
{
    if (m_points <= kDivisions) {
        m_scroll.visible = false;
        return;
    }
    const int w = width();
    if (m_points < kScrollLimit + 1) {
        m_scroll.maximum = int(m_points - w);
        m_scroll.smallChange = m_pointsPerDivision;
    } else {
        m_scroll.maximum = kScrollLimit - w;
        // With 100000 points and a width of 25 the maximum is 32742, about 0.33 positions per
        // line. One line then rounds to a step of 0, which is raised to 1 so that the arrows still
        // move.
        const qint64 step = roundEven(positionsPerLine() * m_pointsPerDivision);
        m_scroll.smallChange = step >= 1 ? int(step) : 1;
    }
    // A large change of 0 is refused by a scroll bar: the earlier one stays.
    const qint64 large = roundEven(m_scroll.maximum / 10.0);
    if (large >= 1)
        m_scroll.largeChange = int(large);
    m_scroll.position = std::clamp(m_scroll.position, 0, m_scroll.maximum);
    m_scroll.visible = true;
}

void ChartDataWindow::scrollTo(int position)
{
    m_scroll.position = std::clamp(position, 0, m_scroll.maximum);
    if (m_points != width() && m_scroll.maximum > 0)
        m_windowFirstLine = roundEven(m_scroll.position / positionsPerLine()) + m_firstDataLine;
    else
        m_windowFirstLine = m_firstDataLine;
    m_windowEndLine = m_windowFirstLine + width();
    m_read();
}

void ChartDataWindow::slideTo(int value)
{
    value = std::clamp(value, 1, kMaxPointsPerDivision);
    // The slider steps back until the window fits the file.
    while (value > 1 && qint64(value) * kDivisions > m_points)
        --value;
    // Stored before the early return, so a control dragged too far can be set back. With 1000
    // points a value of 50 would need 1250 and steps back to 40, which may already be the current
    // value.
    m_slider = value;
    if (value == m_pointsPerDivision)
        return;
    m_pointsPerDivision = value;
    m_windowEndLine = m_windowFirstLine + width();
    const int before = m_scroll.position;
    setUpScrollBar();
    int position = 0;
    if (qint64(value) * kDivisions != m_points)
        position = int(roundEven(positionsPerLine() * double(m_windowFirstLine - m_firstDataLine)));
    // A window near the end of the file may lie beyond the new range: it then ends with
    // the file's last point.
    position = std::clamp(position, 0, m_scroll.maximum);
    // With 1000 points shown from offset 975 at one per division, a slider value of 4 cuts the
    // range to 900, so the first line has to move back too.
    if (position != before)
        scrollTo(position);
    m_scroll.position = position;
    m_read();
}

DataWindowRead readDataWindow(
    const QString &fileName, qint64 firstLine, qint64 endLine, int curves, int capacity)
{
    DataWindowRead result;
    if (curves < 1 || curves > 4)
        return result;
    for (int k = 0; k < curves; ++k)
        result.values[std::size_t(k)] = QStringList(capacity, QString());
    ChartLineReader reader(fileName);
    if (!reader.open()) {
        qCWarning(lcChart) << "cannot read the chart file" << fileName << reader.errorString();
        result.readable = false;
        return result;
    }
    if (firstLine > 1 && !reader.skip(firstLine - 1))
        return result;
    QByteArray line;
    int point = 0;
    while (reader.next(line)) {
        if (endLine > 0 && reader.lineNumber() >= endLine)
            break;
        line = line.trimmed();
        if (!isDataLine(line))
            continue;
        const std::optional<PointFields> fields = pointFields(line);
        if (!fields) {
            // A bad line takes no place in the lists: the next good point follows directly on the
            // one before.
            result.badLines.append({reader.lineNumber(), fromCp1252(line)});
            continue;
        }
        // Going on instead of stopping lets bad lines further down the window still be collected.
        if (point == capacity)
            continue; // more point lines than the file's number of points
        for (int k = 0; k < curves; ++k)
            result.values[std::size_t(k)][point] = fields->values[std::size_t(k)];
        ++point;
    }
    return result;
}

qint64 findChartDataSection(const QString &fileName)
{
    ChartLineReader reader(fileName);
    if (!reader.open())
        return 0;
    QByteArray line;
    while (reader.next(line)) {
        if (line.contains("[TIME/CONTENT]"))
            return reader.lineNumber() + 1;
    }
    return 0;
}
