#pragma once

#include <QTableWidget>

// The review window's grid. It reports the grid events the editing works with in a fixed
// order: a click on another cell enters the cell first and then changes the selection
// (Qt changes the selection before the current cell), then the click follows.
//
// A text its column is too narrow for shows whole in the cell's tool tip.
class ConversionGrid : public QTableWidget
{
    Q_OBJECT
public:
    explicit ConversionGrid(QWidget *parent = nullptr);

    // The whole text of a cell whose column cuts it; "" when the cell shows it whole.
    QString cutText(int row, int column) const;

signals:
    void cellEntered();
    void selectionChangedInOrder();

protected:
    bool viewportEvent(QEvent *event) override;
    void selectionChanged(
        const QItemSelection &selected, const QItemSelection &deselected) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    bool m_selectionPending = false;
};
