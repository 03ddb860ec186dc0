// The chart file (.cht) on any bytes, read as the chart window reads it: the [INFO] section,
// the data section's first line, then the data window at its opening, widened to the most
// points per division and moved to the end of the file.
#include "FuzzSetup.h"
#include "charts/ChartDataWindow.h"
#include "charts/ChartInfo.h"
#include "charts/ChartLines.h"

#include <limits>
#include <optional>

namespace {

// The window's own check of the file's counts: a whole number within [low, high].
std::optional<qint64> count(const QString &text, qint64 low, qint64 high)
{
    bool ok = false;
    const qint64 number = text.trimmed().toLongLong(&ok);
    if (!ok || number < low || number > high)
        return std::nullopt;
    return number;
}

QString chartFile()
{
    return fuzz::projectFolder() + QStringLiteral("/Fuzz.cht");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::setUp(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString file = chartFile();
    fuzz::writeInput(file, data, size);
    uChartInfo = tChartInfo{};
    if (!File_ReadChartInfo(file))
        return 0;
    const std::optional<qint64> curves = count(uChartInfo.strNumberOfParameters, 1, 4);
    const std::optional<qint64> points
        = count(uChartInfo.strNumberOfPoints, 1, std::numeric_limits<qint64>::max() / 2);
    const qint64 dataLine = findChartDataSection(file);
    if (!curves || !points)
        return 0;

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
    return 0;
}
