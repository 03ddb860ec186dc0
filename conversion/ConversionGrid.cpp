/*
 * Works out which cell texts are wider than their column and offers them as tool tips, and puts
 * Qt's selection and current-cell notices into one order. Both overrides share m_selectionPending:
 * selectionChanged sets it while the current cell still lags behind the selection. currentChanged
 * then reports the entered cell first and the held-back selection second.
 */
#include "conversion/ConversionGrid.h"

#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>

ConversionGrid::ConversionGrid(QWidget *parent)
    : QTableWidget(parent)
{ }

QString ConversionGrid::cutText(int row, int column) const
{
    const QTableWidgetItem *cell = item(row, column);
    if (!cell || cell->text().isEmpty())
        return {};
    // The cell draws its text inside a margin on either side.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    // A cell without a font of its own is drawn in the grid's font, so the width must be measured
    // with that one.
    const QFontMetrics metrics(cell->data(Qt::FontRole).isValid() ? cell->font() : font());
    // With a margin of 3, a column 100 wide leaves 94: a text 94 wide counts as whole, one 95 wide
    // as cut.
    const int room = columnWidth(column) - 2 * margin;
    return metrics.horizontalAdvance(cell->text()) > room ? cell->text() : QString();
}

bool ConversionGrid::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const QModelIndex index = indexAt(help->pos());
        const QString text = index.isValid() ? cutText(index.row(), index.column()) : QString();
        if (text.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), text, viewport(), visualRect(index));
        }
        return true;
    }
    return QTableWidget::viewportEvent(event);
}

void ConversionGrid::selectionChanged(
    const QItemSelection &selected, const QItemSelection &deselected)
{
    QTableWidget::selectionChanged(selected, deselected);
    // When the selection moved to a cell that is not yet current, the current cell follows
    // at once: report the selection after the cell is entered.
    if (!selected.isEmpty() && !selected.contains(currentIndex()))
        m_selectionPending = true;
    else
        emit selectionChangedInOrder();
}

void ConversionGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableWidget::currentChanged(current, previous);
    emit cellEntered();
    if (m_selectionPending) {
        // Cleared before the signal, so that a slot which changes the selection again finds
        // nothing pending.
        m_selectionPending = false;
        emit selectionChangedInOrder();
    }
}
