// The point stream file a long acquisition appends to (the chart file's name and ".tcf0"),
// on any bytes: copied into the chart file at the end of the run, as the run does, and the
// chart then read as the chart window reads it.
#include "ChartReading.h"
#include "FuzzSetup.h"
#include "charts/ChartFile.h"
#include "charts/ChartInfo.h"

#include <QFile>
#include <limits>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::setUp(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString chart = fuzz::projectFolder() + QStringLiteral("/Fuzz.cht");
    QFile::remove(chart);
    fuzz::writeInput(streamFileName(chart), data, size);

    // A run of two parameters every second that ended with its points in the stream.
    uChartInfo = tChartInfo{};
    uChartInfo.strFileName = chart;
    uChartInfo.strDriveAddress = QStringLiteral("01");
    uChartInfo.strNumberOfParameters = QStringLiteral("02");
    uChartInfo.strScanTime = QStringLiteral("1");
    uChartInfo.strNumberOfPoints = QStringLiteral("3000");
    ChartSettings settings;
    settings.parameters = {3, 5, kNoParameter, kNoParameter};
    settings.triggerMode = 1;
    ChartFileWriter writer(
        chart, [](const QString &) { return std::numeric_limits<qint64>::max(); });
    if (writer.writeFromStream(settings))
        fuzz::readChartAsTheWindowDoes(chart);
    return 0;
}
