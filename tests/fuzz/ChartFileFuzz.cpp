// The chart file (.cht) on any bytes, read as the chart window reads it.
#include "ChartReading.h"
#include "FuzzSetup.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::setUp(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString file = fuzz::projectFolder() + QStringLiteral("/Fuzz.cht");
    fuzz::writeInput(file, data, size);
    fuzz::readChartAsTheWindowDoes(file);
    return 0;
}
