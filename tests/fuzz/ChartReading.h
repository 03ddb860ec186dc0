#pragma once

#include <QString>

namespace fuzz {

// Reads a chart file as the chart window does: the [INFO] section, the data section's first
// line, then the data window at its opening, widened to the most points per division and
// moved to the end of the file. Reads and writes uChartInfo.
void readChartAsTheWindowDoes(const QString &file);

} // namespace fuzz
