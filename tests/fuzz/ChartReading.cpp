/*
 * Takes a chart file through the window's reading steps with no window shown. The [INFO] section
 * fills the global uChartInfo, whose counts are range-checked before a ChartDataWindow chooses
 * which lines to load and their values are converted.
 */
#include "ChartReading.h"

#include "charts/ChartDataWindow.h"
#include "charts/ChartInfo.h"
#include "charts/ChartLines.h"

#include <limits>
#include <optional>

namespace fuzz {

void readChartAsTheWindowDoes(const QString &file)
{
    // Clears what the previous input left in the global.
    uChartInfo = tChartInfo{};
    if (!File_ReadChartInfo(file))
        return;
    const std::optional<qint64> curves = wholeNumberWithin(uChartInfo.strNumberOfParameters, 1, 4);
    const std::optional<qint64> points = wholeNumberWithin(
        uChartInfo.strNumberOfPoints, 1, std::numeric_limits<qint64>::max() / 2);
    const qint64 dataLine = findChartDataSection(file);
    if (!curves || !points)
        return;

    // Optional because the callback refers to the window and the window's constructor takes the
    // callback; emplace() must therefore come before any call of read().
    std::optional<ChartDataWindow> window;
    const auto read = [&] {
        if (window->firstDataLine() <= 0)
            return;
        const DataWindowRead got = readDataWindow(file, window->windowFirstLine(),
            window->windowEndLine(), int(*curves), window->capacity());
        for (const QStringList &values : got.values) {
            for (const QString &value : values)
                chartNumber(value);
        }
    };
    window.emplace(*points, read);
    window->open();
    window->placeAt(dataLine);
    read();
    window->slideTo(ChartDataWindow::kMaxPointsPerDivision);
    window->scrollTo(window->scrollBar().maximum);
}

} // namespace fuzz
