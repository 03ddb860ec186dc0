#pragma once

#include "ParameterGridModel.h"

#include <QString>
#include <functional>

namespace platform {
class Printer;
}

// The grid as a workbook and as a printed table. Reads no program-wide record.

// The shown rows, in order, onto sheet "Parameters": grid row 0 (the heading) is sheet
// row 1, grid columns 1..7 are sheet columns A..G (NOTE is left out); the heading and the
// group rows are filled yellow over A..G. A text that is a number is written as a number,
// but for the rows `isBitMapRow` names, whose "00010010" is a map of bits, not ten
// thousand and ten: they are written as shown. The target is replaced only when the
// workbook was written whole; false (and the reason in `error`) otherwise.
bool ExportGridToWorkbook(const ParameterGridModel &grid, const QString &fileName,
    const std::function<bool(int row)> &isBitMapRow, QString *error);

// Every row of the grid, hidden ones and the trailing empty row included, as a ruled table
// of fixed column widths in twips (the printer's scale must be twips) from (Xmin, Ymin), in
// `fontName` size 6; a cell's text is cut at the right to its column. A row that would
// start within 2 cm of the bottom of the printable height goes to a new sheet, which the
// table continues 2 cm from the top without a header.
void PrintFlexGrid(platform::Printer &ptr, const ParameterGridModel &msFGrid, double Xmin,
    double Ymin, const QString &fontName);

// The text shortened from the right until the printer's width of it is at most max_wid.
QString BoundedText(const platform::Printer &ptr, const QString &text, double max_wid);
