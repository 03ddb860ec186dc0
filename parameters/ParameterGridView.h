#pragma once

#include <QTableView>

class ParameterGridModel;

// The parameter grid on screen: a table view of a ParameterGridModel whose heading row 0
// is the column header, whose five first columns stay in place when the grid scrolls
// sideways (a second view laid over them, as Qt's frozen-column example does), and whose
// hidden rows are the model's rows of height 0. Shown rows are 228 twips high, the heading
// twice that, and a heading wraps onto its second line; a column narrower than its heading
// needs on two lines is widened when the headings change. Columns are resized by the user,
// rows are not. Clicks report the row.
class ParameterGridView : public QTableView
{
    Q_OBJECT
public:
    explicit ParameterGridView(QWidget *parent = nullptr);

    void setGridModel(ParameterGridModel *model);
    ParameterGridModel *gridModel() const { return m_model; }
    QTableView *frozenView() const { return m_frozen; }

    void setColumnWidthTwips(int column, double twips);
    int columnWidthTwips(int column) const;
    // The first row shown at the top of the grid; -1 when the grid shows no row.
    int topRow() const;
    // The rows from the top row to the last one on screen, partly shown ones included,
    // not past the row before `lastRow` (the trailing empty row of the grid).
    int rowsOnScreen() const;
    // A cell's rectangle in the coordinates of `widget` (the frozen columns as shown).
    QRect cellRect(int row, int column, const QWidget *widget) const;
    // Brings the row into view.
    void showRow(int row);
    // Redraw off while many cells change, and on again: the cells that changed meanwhile
    // are painted then, the rest of the grid is not.
    void setRedraw(bool on);

signals:
    void rowClicked(int row);

protected:
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
        const QList<int> &roles = QList<int>()) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    void updateGeometries() override;

private:
    void applyShownRows(int first, int last);
    void applyModel();
    // The narrowest width at which the column's heading takes at most two lines.
    int headingWidth(int column) const;
    void fitHeadings();
    void updateFrozenGeometry();
    int frozenWidth() const;

    ParameterGridModel *m_model = nullptr;
    QTableView *m_frozen;
    bool m_syncingWidths = false;
    bool m_redraw = true;
    // Cells changed while the redraw was off.
    QList<QPersistentModelIndex> m_heldCells;
};
