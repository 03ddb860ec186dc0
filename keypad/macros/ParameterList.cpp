/*
 * Fills, prints and sends the short list of parameter writes behind one choice in a set-up window.
 * LoadMultispeedList clears the list and fills it from the texts of the boxes. Printing and
 * sending both stop at the length ParameterListLength finds, so paper and drive get the same rows.
 */
#include "ParameterList.h"

#include "common/Formatting.h"
#include "common/Printing.h"
#include "common/Records.h"
#include "common/Settings.h"
#include "drivecomm/LinkAccess.h"
#include "platform/Printer.h"

#include <cmath>

namespace {

constexpr double kListX = 9.5;
constexpr qint32 kBlack = 0;

} // namespace

int ParameterListLength(const tParameterList &list)
{
    int rows = 0;
    // The bound is tested first, so a full list of ten rows ends the count without reading an
    // eleventh.
    while (rows < kParameterListRows && list[std::size_t(rows)][0] != 0)
        ++rows;
    return rows;
}

void LoadMultispeedList(tParameterList &list, const tMultispeedBoxes &boxes)
{
    ResetintArrayNRows2Cols(list, 0);
    for (std::size_t k = 0; k < boxes.size(); ++k) {
        if (!boxes[k])
            continue;
        const double value = parseNumber(*boxes[k]).value_or(0);
        // Index 0 gives P124 and index 7 gives P131; under the default rounding mode "2.5" is
        // stored as 2.
        list[k] = {std::int16_t(124 + int(k)), std::int16_t(std::nearbyint(value))};
    }
}

void PrintParameterList(platform::Printer &printer, const tParameterList &list)
{
    for (int row = 0; row < ParameterListLength(list); ++row) {
        const tParameterRow &entry = list[std::size_t(row)];
        const QString line = QStringLiteral("P%1 = %2").arg(entry[0]).arg(entry[1]);
        PrintLineXYCRLF(printer, line, kListX, printer.currentY(), kBlack, QStringLiteral("Arial"),
            10, false, false);
    }
}

bool SendParameterList(const tParameterList &list)
{
    bool result = true;
    for (int row = 0; row < ParameterListLength(list); ++row) {
        const tParameterRow &entry = list[std::size_t(row)];
        const int code
            = Parameter_Send(MyProject.intSelectedDrive, entry[0], QString::number(entry[1]));
        if (code != 0) {
            CommParameterError(code, entry[0]);
            result = false;
        }
    }
    return result;
}
