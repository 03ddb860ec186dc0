#include "conversion/ConversionGrid.h"

ConversionGrid::ConversionGrid(QWidget *parent)
    : QTableWidget(parent)
{ }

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
        m_selectionPending = false;
        emit selectionChangedInOrder();
    }
}
