#pragma once

#include <QTableWidget>

// The review window's grid. It reports the grid events the editing works with in a fixed
// order: a click on another cell enters the cell first and then changes the selection
// (Qt changes the selection before the current cell), then the click follows.
class ConversionGrid : public QTableWidget
{
    Q_OBJECT
public:
    explicit ConversionGrid(QWidget *parent = nullptr);

signals:
    void cellEntered();
    void selectionChangedInOrder();

protected:
    void selectionChanged(
        const QItemSelection &selected, const QItemSelection &deselected) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    bool m_selectionPending = false;
};
