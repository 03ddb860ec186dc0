/*
 * Puts the parameter grid out in two forms: the shown rows as a workbook, and all rows as a ruled
 * table on the printer. Both walk the model row by row and take each cell as text. The workbook
 * turns numeric texts into numbers, while the printed table cuts each text to its column with
 * BoundedText.
 */
#include "GridOutput.h"

#include "common/Formatting.h"
#include "platform/Printer.h"
#include "platform/Spreadsheet.h"

#include <QColor>
#include <array>
#include <numeric>

namespace {

// Printed column widths in twips (567 a centimetre), and the spacing around them.
constexpr std::array<double, kGridColumns> kPrintedWidths
    = {567, 567, 2835, 1701, 1134, 1134, 567, 567};
constexpr double kGap = 10;
constexpr double kColumnSpacing = 20;
constexpr double kPageMargin = 1134; // 2 cm
constexpr double kPrintedFontSize = 6;

const QColor kHighlight(255, 255, 0); // the yellow of the default palette

} // namespace

bool ExportGridToWorkbook(const ParameterGridModel &grid, const QString &fileName,
    const std::function<bool(int row)> &isBitMapRow, QString *error)
{
    platform::Spreadsheet workbook;
    workbook.addSheet(QStringLiteral("Parameters"));
    int sheetRow = 0;
    for (int row = 0; row < grid.rows(); ++row) {
        if (!grid.isShown(row))
            continue;
        // Counted only for shown rows, so hidden ones leave no gap: with grid rows 0, 1 and 3
        // shown, row 3 lands on sheet row 3.
        ++sheetRow;
        const bool asShown = isBitMapRow && isBitMapRow(row);
        for (int column = ColPxxx; column < kGridColumns; ++column) {
            const QString text = grid.text(row, column);
            if (const std::optional<double> number = asShown ? std::nullopt : parseNumber(text))
                workbook.setNumber(sheetRow, column, *number);
            else
                workbook.setText(sheetRow, column, text);
        }
        const RowKind kind = grid.kind(row);
        if (kind == RowKind::Heading || kind == RowKind::Group)
            workbook.fillRow(sheetRow, ColPxxx, kGridColumns - 1, kHighlight);
    }
    if (workbook.saveAs(fileName))
        return true;
    if (error)
        *error = workbook.errorString();
    return false;
}

QString BoundedText(const platform::Printer &ptr, const QString &text, double max_wid)
{
    if (ptr.textWidth(text) <= max_wid)
        return text;
    // The longest beginning of the text that fits: widths grow with the length.
    qsizetype fits = 0;
    qsizetype tooLong = text.size();
    // Halving search: tooLong is a length known not to fit, fits the longest found to fit. With 8
    // characters of which 5 fit, it tries 4, 6 and 5 and ends at 5. If not even one fits, the
    // result is empty.
    while (tooLong - fits > 1) {
        const qsizetype middle = (fits + tooLong) / 2;
        if (ptr.textWidth(text.left(middle)) <= max_wid)
            fits = middle;
        else
            tooLong = middle;
    }
    return text.left(fits);
}

void PrintFlexGrid(platform::Printer &ptr, const ParameterGridModel &msFGrid, double Xmin,
    double Ymin, const QString &fontName)
{
    // The font is set before any cell is printed because BoundedText measures with the printer's
    // current font.
    ptr.setFontName(fontName);
    ptr.setFontSize(kPrintedFontSize);
    ptr.setFontBold(false);
    ptr.setFontItalic(false);
    // The widths add up to 9072 and the spacing to 160, so the rules end 9242 twips right of Xmin,
    // exactly where the closing bar of each row is printed.
    const double xMax = Xmin + kGap
        + std::accumulate(kPrintedWidths.begin(), kPrintedWidths.end(), 0.0,
            [](double sum, double width) { return sum + width + kColumnSpacing; });
    const auto rule = [&](double y) { ptr.drawLine(Xmin, y, xMax, y); };

    double y = Ymin;
    rule(y);
    for (int row = 0; row < msFGrid.rows(); ++row) {
        // The rule drawn here closes the table on the old sheet; the one below opens it on the new
        // sheet.
        if (y > ptr.scaleHeight() - kPageMargin) {
            rule(y);
            ptr.newPage();
            y = kPageMargin;
        }
        if (row > 0)
            rule(y);
        y += kGap;
        double x = Xmin + kGap;
        for (int column = 0; column < kGridColumns; ++column) {
            ptr.setCurrentX(x);
            ptr.setCurrentY(y);
            ptr.print(u'|'
                + BoundedText(ptr, msFGrid.text(row, column), kPrintedWidths[std::size_t(column)]));
            x += kPrintedWidths[std::size_t(column)] + kColumnSpacing;
        }
        ptr.setCurrentX(x);
        ptr.setCurrentY(y);
        ptr.print(QStringLiteral("|"));
        ptr.setCurrentY(y + kGap);
        ptr.printLine();
        // The next row starts where the printer stands after the line, so the row height follows
        // the font.
        y = ptr.currentY();
    }
    rule(y);
}
