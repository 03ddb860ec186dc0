/*
 * Collects cells and row fills in memory, sheet by sheet, and turns them into an xlsx file only in
 * saveAs(). The setters work on the sheet added last, count rows and columns from 1 and ignore
 * positions below that. saveAs() writes the workbook under a temporary name and renames it over
 * the target once all went well. It leaves the collected sheets unchanged, so they can be saved
 * again.
 */
#include "Spreadsheet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <xlsxwriter.h>

namespace platform {

Spreadsheet::Sheet &Spreadsheet::current()
{
    // Content set before any addSheet() call goes to a sheet made here, so last() never meets an
    // empty list.
    if (m_sheets.isEmpty())
        addSheet(QStringLiteral("Sheet1"));
    return m_sheets.last();
}

void Spreadsheet::addSheet(const QString &name)
{
    // The new sheet becomes the current one; the setters no longer reach the earlier sheets.
    m_sheets.append({name, {}, {}});
}

void Spreadsheet::setText(int row, int column, const QString &text)
{
    if (row >= 1 && column >= 1)
        current().cells.append({row, column, text});
}

void Spreadsheet::setNumber(int row, int column, double value)
{
    if (row >= 1 && column >= 1)
        current().cells.append({row, column, value});
}

void Spreadsheet::fillRow(int row, int firstColumn, int lastColumn, const QColor &color)
{
    // A reversed range, such as columns 5 to 3, is ignored rather than swapped.
    if (row >= 1 && firstColumn >= 1 && lastColumn >= firstColumn)
        current().fills.append({row, firstColumn, lastColumn, color});
}

bool Spreadsheet::saveAs(const QString &fileName)
{
    m_error.clear();
    const QFileInfo target(fileName);
    // A unique name beside the target, so the final rename stays on one file system.
    QTemporaryFile reserve(target.absolutePath() + QStringLiteral("/.") + target.fileName()
        + QStringLiteral(".XXXXXX"));
    if (!reserve.open()) {
        m_error = reserve.errorString();
        return false;
    }
    const QString temporary = reserve.fileName();
    // Closed so that the library can write to this name. The object itself lives until the
    // function returns, and its destructor removes a file still left under the temporary name.
    reserve.close();

    const QByteArray temporaryName = QFile::encodeName(temporary);
    lxw_workbook *workbook = workbook_new(temporaryName.constData());
    if (!workbook) {
        m_error = QStringLiteral("cannot create the workbook");
        return false;
    }
    // One format per colour, shared by all sheets. The workbook owns the formats and frees them in
    // workbook_close(), so they must not be used after it.
    QHash<QRgb, lxw_format *> formats;
    auto formatFor = [&](QRgb rgb) {
        if (!formats.contains(rgb)) {
            lxw_format *format = workbook_add_format(workbook);
            format_set_pattern(format, LXW_PATTERN_SOLID);
            // The mask drops the alpha byte: 0xFFFFCC00 becomes 0xFFCC00, the RGB form the library
            // takes.
            format_set_bg_color(format, rgb & 0xFFFFFF);
            formats.insert(rgb, format);
        }
        return formats.value(rgb);
    };

    bool written = true;
    for (const Sheet &sheet : std::as_const(m_sheets)) {
        const QByteArray name = sheet.name.toUtf8();
        lxw_worksheet *worksheet = workbook_add_worksheet(workbook, name.constData());
        // The library refuses a sheet name that is invalid or already used in the workbook.
        if (!worksheet) {
            written = false;
            break;
        }
        QHash<QPair<int, int>, lxw_format *> cellFormats;
        for (const Fill &fill : sheet.fills) {
            // Fills are spread over single cells, and a later fill replaces an earlier one:
            // columns 1 to 3 in red, then column 2 in blue, leave column 2 blue.
            for (int column = fill.firstColumn; column <= fill.lastColumn; ++column)
                cellFormats.insert({fill.row, column}, formatFor(fill.color.rgb()));
        }
        for (const Cell &cell : sheet.cells) {
            // The library counts from 0, so row 1 here is its row 0.
            const lxw_row_t row = lxw_row_t(cell.row - 1);
            const lxw_col_t column = lxw_col_t(cell.column - 1);
            // take() also removes the entry, so the loop after this one sees only fills without
            // content. It gives null for a cell without a fill, which means the default format.
            lxw_format *format = cellFormats.take({cell.row, cell.column});
            lxw_error error;
            if (const auto *text = std::get_if<QString>(&cell.value)) {
                const QByteArray utf8 = text->toUtf8();
                // An empty text is written as a blank cell, which carries just the format.
                error = text->isEmpty()
                    ? worksheet_write_blank(worksheet, row, column, format)
                    : worksheet_write_string(worksheet, row, column, utf8.constData(), format);
            } else {
                error = worksheet_write_number(
                    worksheet, row, column, std::get<double>(cell.value), format);
            }
            if (error != LXW_NO_ERROR)
                written = false;
        }
        // Filled cells that hold nothing still show their colour.
        for (auto it = cellFormats.cbegin(); it != cellFormats.cend(); ++it)
            worksheet_write_blank(worksheet, lxw_row_t(it.key().first - 1),
                lxw_col_t(it.key().second - 1), it.value());
    }
    // Called even after a failure above, since it also frees the workbook and everything made from
    // it.
    const lxw_error closed = workbook_close(workbook);
    if (!written || closed != LXW_NO_ERROR) {
        // An error on closing takes precedence in the message over a failed sheet or cell.
        m_error = closed != LXW_NO_ERROR ? QString::fromUtf8(lxw_strerror(closed))
                                         : QStringLiteral("a cell could not be written");
        QFile::remove(temporary);
        return false;
    }
    // Only a complete workbook replaces the earlier file.
    if (::rename(
            temporaryName.constData(), QFile::encodeName(target.absoluteFilePath()).constData())
        != 0) {
        // errno is read before the removal below, which could change it.
        m_error = QString::fromLocal8Bit(strerror(errno));
        QFile::remove(temporary);
        return false;
    }
    return true;
}

} // namespace platform
