/*
 * Stores the grid's cells and row visibility and serves them to Qt views, with row 0 given out as
 * the horizontal header. Setters ignore a position outside the grid and stay silent when nothing
 * changes; otherwise they signal at once, or only set a flag while an update is open. The
 * outermost endUpdate() turns that flag into one announcement for the whole grid. The two vectors
 * for cells and visibility must keep the same length, which setRows() ensures.
 */
#include "ParameterGridModel.h"

#include "common/WindowHelpers.h"
#include "drivecomm/ParameterTable.h"

#include <QBrush>
#include <QFont>
#include <algorithm>
#include <climits>

namespace {

// Returned by reference for a position outside the grid, so readers get empty text and default
// colours without checking the range themselves.
const GridCell kNoCell;

// An unset family or size is left out of the font, so a view can fill it in from its own. Bold and
// italic are set even when false, and so count as chosen when the font is resolved against
// another.
QFont fontOf(const GridCell &cell)
{
    QFont font;
    if (!cell.fontName.isEmpty())
        font.setFamily(cell.fontName);
    if (cell.fontSize > 0)
        font.setPointSizeF(cell.fontSize);
    font.setBold(cell.bold);
    font.setItalic(cell.italic);
    return font;
}

QVariant roleOf(const GridCell &cell, int role)
{
    switch (role) {
    case Qt::DisplayRole:
        return cell.text;
    case Qt::BackgroundRole:
        return QBrush(colorFromBgr(cell.backColor));
    case Qt::ForegroundRole:
        return QBrush(colorFromBgr(cell.foreColor));
    case Qt::FontRole:
        return fontOf(cell);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(cell.alignment);
    default:
        return {};
    }
}

} // namespace

ParameterGridModel::ParameterGridModel(QObject *parent)
    : QAbstractTableModel(parent)
{ }

int ParameterGridModel::rowCount(const QModelIndex &parent) const
{
    // A table's cells have no children, so Qt expects 0 for a valid parent.
    return parent.isValid() ? 0 : rows();
}

int ParameterGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kGridColumns;
}

QVariant ParameterGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    return roleOf(cell(index.row(), index.column()), role);
}

QVariant ParameterGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || rows() == 0)
        return {};
    // The heading row is two lines high: a heading wraps onto the second line.
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(
            Qt::Alignment(cell(0, section).alignment.toInt() | Qt::TextWordWrap));
    return roleOf(cell(0, section), role);
}

void ParameterGridModel::setRows(int count)
{
    // A negative count becomes 0. An unchanged count returns without a reset and leaves the old
    // cells in place, so this call alone does not clear a grid.
    count = std::max(count, 0);
    if (count == rows())
        return;
    beginResetModel();
    m_cells.resize(std::size_t(count));
    // The value true applies to added rows only; the rows that stay keep their visibility.
    m_shown.resize(std::size_t(count), true);
    endResetModel();
}

const GridCell &ParameterGridModel::cell(int row, int column) const
{
    if (row < 0 || row >= rows() || column < 0 || column >= kGridColumns)
        return kNoCell;
    return m_cells[std::size_t(row)][std::size_t(column)];
}

GridCell &ParameterGridModel::cellForUpdate(int row, int column)
{
    static GridCell nowhere;
    if (row < 0 || row >= rows() || column < 0 || column >= kGridColumns) {
        // A position outside the grid gets a scratch cell, wiped on each such call, so what one
        // caller writes there is not seen by the next.
        nowhere = GridCell{};
        return nowhere;
    }
    // The caller writes through the reference after this returns, so the change is assumed here
    // and announced by endUpdate(). The reference must not be kept across setRows(), which may
    // move the cells.
    m_reset = true;
    return m_cells[std::size_t(row)][std::size_t(column)];
}

QString ParameterGridModel::text(int row, int column) const
{
    return cell(row, column).text;
}

void ParameterGridModel::setText(int row, int column, const QString &text)
{
    if (row < 0 || row >= rows() || column < 0 || column >= kGridColumns)
        return;
    QString &current = m_cells[std::size_t(row)][std::size_t(column)].text;
    if (current == text)
        return;
    current = text;
    announce(row, column);
}

void ParameterGridModel::setColors(int row, int column, qint64 backColor, qint64 foreColor)
{
    if (row < 0 || row >= rows() || column < 0 || column >= kGridColumns)
        return;
    GridCell &target = m_cells[std::size_t(row)][std::size_t(column)];
    // Both colours are checked together so that a change of either or both makes one announcement.
    if (target.backColor == backColor && target.foreColor == foreColor)
        return;
    target.backColor = backColor;
    target.foreColor = foreColor;
    announce(row, column);
}

void ParameterGridModel::announce(int row, int column)
{
    if (m_updates > 0) {
        m_reset = true;
        return;
    }
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed);
    // Views show row 0 as their header, which repaints on this signal and not on dataChanged.
    if (row == 0)
        emit headerDataChanged(Qt::Horizontal, column, column);
}

bool ParameterGridModel::isShown(int row) const
{
    return row >= 0 && row < rows() && m_shown[std::size_t(row)];
}

void ParameterGridModel::setShown(int row, bool shown)
{
    if (row < 0 || row >= rows() || m_shown[std::size_t(row)] == shown)
        return;
    m_shown[std::size_t(row)] = shown;
    if (m_updates > 0)
        m_reset = true;
    else
        emit rowsShownChanged(row, row);
}

int ParameterGridModel::rowHeightTwips(int row) const
{
    if (!isShown(row))
        return 0;
    return row == 0 ? kHeadingRowHeight : kShownRowHeight;
}

RowKind ParameterGridModel::kind(int row) const
{
    // Tested first, because the heading's own PXXX text would make it look like a parameter row. A
    // row outside the grid has empty texts and comes out as Secondary.
    if (row == 0)
        return RowKind::Heading;
    if (!pxxx(row).isEmpty())
        return RowKind::Parameter;
    return function(row).isEmpty() ? RowKind::Secondary : RowKind::Group;
}

int ParameterGridModel::parameterNumber(int row) const
{
    const QString name = pxxx(row);
    int number = 0;
    int digits = 0;
    // Starts after the first character and stops at the first non-digit: "P136V" gives 1, 13, 136,
    // then ends at V. The limit of six digits keeps the number at 999999 or below, so it cannot
    // overflow before the range check.
    for (qsizetype i = 1; i < name.size() && name[i].isDigit() && digits < 6; ++i, ++digits)
        number = number * 10 + name[i].digitValue();
    return digits > 0 && isParameterNumber(number) ? number : -1;
}

int ParameterGridModel::findRow(const QString &strParameter) const
{
    for (int row = 1; row < rows(); ++row) {
        // The whole text must match, so a search for "P136" passes over "P136V".
        if (pxxx(row) == strParameter)
            return row;
    }
    return -1;
}

void ParameterGridModel::beginUpdate()
{
    ++m_updates;
}

void ParameterGridModel::endUpdate()
{
    // The order matters: a call without an open update is ignored, an inner call only counts down,
    // and the outermost one stays silent if nothing changed. With two nested updates the counter
    // goes 2, 1, 0 and only the second call announces.
    if (m_updates == 0 || --m_updates > 0 || !m_reset)
        return;
    // Cleared before the signals go out, so an update started by a listener begins with a clean
    // flag.
    m_reset = false;
    // A reset would lose the view's scroll position: the cells and rows are announced.
    if (rows() > 0) {
        emit dataChanged(index(0, 0), index(rows() - 1, kGridColumns - 1));
        emit headerDataChanged(Qt::Horizontal, 0, kGridColumns - 1);
        emit rowsShownChanged(0, rows() - 1);
    }
}
