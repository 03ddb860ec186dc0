/*
 * Shows the parameter grid as two table views on one model: the main view scrolls freely, and a
 * child view laid over its left edge keeps the first columns in place. Vertical scrolling, column
 * widths and hidden rows are mirrored between the two, since their rows line up only while these
 * agree. Model signals drive the row visibility and the heading widths. setGridModel() must come
 * before the methods that look up a cell, and clicks on either view leave as rowClicked.
 */
#include "ParameterGridView.h"

#include "ParameterGridModel.h"
#include "common/WindowHelpers.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <utility>

namespace {

// Applied to both views, because equal row heights, heading heights and scroll modes are what make
// their rows meet.
void setUpView(QTableView *view)
{
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The grid shows no selection: a click only opens the entry of a value.
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setWordWrap(true);
    view->setGridStyle(Qt::SolidLine);
    // Scroll bar values are then pixel offsets, which the two views can hand to each other
    // unchanged.
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->verticalHeader()->hide();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The style's own minimum could be taller than a grid row, so it is lowered before the row
    // height is set.
    view->verticalHeader()->setMinimumSectionSize(1);
    view->verticalHeader()->setDefaultSectionSize(twipsToPixels(kShownRowHeight, Qt::Vertical));
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    view->horizontalHeader()->setHighlightSections(false);
    view->horizontalHeader()->setFixedHeight(twipsToPixels(kHeadingRowHeight, Qt::Vertical));
    view->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
}

} // namespace

ParameterGridView::ParameterGridView(QWidget *parent)
    : QTableView(parent)
    , m_frozen(new QTableView(this))
{
    setObjectName(QStringLiteral("msgParameters"));
    m_frozen->setObjectName(QStringLiteral("msgParametersFixedColumns"));
    setUpView(this);
    setUpView(m_frozen);
    m_frozen->setFocusPolicy(Qt::NoFocus);
    m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setFrameShape(QFrame::NoFrame);
    // Puts the frozen view above the main viewport, which would otherwise cover it.
    viewport()->stackUnder(m_frozen);

    // The two connections form a loop that ends by itself: a scroll bar emits valueChanged only
    // when its value really changes.
    connect(m_frozen->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
        &QAbstractSlider::setValue);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, m_frozen->verticalScrollBar(),
        &QAbstractSlider::setValue);
    // A width set on either view is the column's width on both.
    const auto syncWidth = [this](QTableView *to) {
        return [this, to](int column, int, int width) {
            // Setting the width on the other view fires that view's own signal, and the flag stops
            // the echo. The column test matters too: QHeaderView reports hiding as a resize to 0,
            // so hiding columns 5 and up in the frozen view would otherwise collapse them in the
            // main view.
            if (m_syncingWidths || column >= kFrozenColumns)
                return;
            m_syncingWidths = true;
            to->setColumnWidth(column, width);
            m_syncingWidths = false;
            updateFrozenGeometry();
        };
    };
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, syncWidth(m_frozen));
    connect(m_frozen->horizontalHeader(), &QHeaderView::sectionResized, this, syncWidth(this));
    connect(this, &QTableView::clicked, this,
        [this](const QModelIndex &index) { emit rowClicked(index.row()); });
    connect(m_frozen, &QTableView::clicked, this,
        [this](const QModelIndex &index) { emit rowClicked(index.row()); });
}

void ParameterGridView::setGridModel(ParameterGridModel *model)
{
    m_model = model;
    setModel(model);
    m_frozen->setModel(model);
    // Done after setModel, since the header has no sections to hide before it has a model. Columns
    // 5 to 7 disappear from the frozen view.
    for (int column = kFrozenColumns; column < model->columnCount(); ++column)
        m_frozen->setColumnHidden(column, true);
    connect(model, &ParameterGridModel::rowsShownChanged, this, &ParameterGridView::applyShownRows);
    connect(model, &QAbstractItemModel::modelReset, this, &ParameterGridView::applyModel);
    connect(model, &QAbstractItemModel::headerDataChanged, this, &ParameterGridView::fitHeadings);
    // The model may have been filled before the signals were connected, so its present state is
    // applied once by hand.
    applyModel();
}

int ParameterGridView::headingWidth(int column) const
{
    const QHeaderView *header = horizontalHeader();
    const QString heading = m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    // Font properties the heading cell sets win; the rest come from the header's font.
    const QFont font
        = qvariant_cast<QFont>(m_model->headerData(column, Qt::Horizontal, Qt::FontRole))
              .resolve(header->font());
    const QFontMetrics metrics(font);
    // The best place to break the words into two lines (or none, for one word).
    const QStringList words = heading.split(u' ', Qt::SkipEmptyParts);
    // Starts from the unbroken heading, which is the result for a single word. Say three words are
    // 40, 30 and 50 wide with spaces of 5: unbroken they take 130, a break after the first gives
    // max(40, 85) = 85, after the second max(75, 50) = 75. The result is 75, plus the margins.
    int narrowest = metrics.horizontalAdvance(heading);
    for (qsizetype split = 1; split < words.size(); ++split) {
        const int first = metrics.horizontalAdvance(words.first(split).join(u' '));
        const int second = metrics.horizontalAdvance(words.sliced(split).join(u' '));
        narrowest = std::min(narrowest, std::max(first, second));
    }
    // The style keeps a margin on either side of the text, and a pixel for the section line.
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    return narrowest + 2 * margin + 2;
}

void ParameterGridView::fitHeadings()
{
    // A font change can arrive before setGridModel(), when there is no model to measure.
    if (!m_model || m_model->rows() == 0)
        return;
    for (int column = 0; column < m_model->columnCount(); ++column) {
        const int needed = headingWidth(column);
        // Columns are only widened, so a wider setting survives. The resize signal carries the new
        // width to the frozen view.
        if (columnWidth(column) < needed)
            setColumnWidth(column, needed);
    }
}

void ParameterGridView::applyModel()
{
    for (int column = 0; column < kFrozenColumns; ++column)
        m_frozen->setColumnWidth(column, columnWidth(column));
    // Without a model the last row is -1, so there is nothing to apply.
    applyShownRows(0, m_model ? m_model->rows() - 1 : -1);
    updateFrozenGeometry();
}

void ParameterGridView::applyShownRows(int first, int last)
{
    if (!m_model)
        return;
    for (int row = std::max(first, 0); row <= last && row < m_model->rows(); ++row) {
        // Row 0 is the column header.
        const bool hidden = row == 0 || !m_model->isShown(row);
        // Asking the main view is enough, because both are changed together here. Rows already in
        // the right state are skipped to spare the views a new layout.
        if (isRowHidden(row) != hidden) {
            setRowHidden(row, hidden);
            m_frozen->setRowHidden(row, hidden);
        }
    }
}

void ParameterGridView::setColumnWidthTwips(int column, double twips)
{
    setColumnWidth(column, std::max(twipsToPixels(twips), 0));
}

int ParameterGridView::columnWidthTwips(int column) const
{
    // The width is held in whole pixels, so the twips read back can differ slightly from those
    // that were set.
    return qRound(pixelsToTwips(columnWidth(column)));
}

int ParameterGridView::topRow() const
{
    return rowAt(0);
}

int ParameterGridView::rowsOnScreen() const
{
    const int top = topRow();
    if (!m_model || top < 0)
        return 0;
    // rowAt gives -1 when the rows end above the bottom edge; the last row is then taken, and the
    // next step drops the trailing empty row. With 40 rows, all fitting and row 1 on top, bottom
    // goes from 39 to 38 and the result is 38.
    int bottom = rowAt(viewport()->height() - 1);
    if (bottom < 0)
        bottom = m_model->rows() - 1;
    bottom = std::min(bottom, m_model->lastRow() - 1);
    return std::max(bottom - top + 1, 0);
}

QRect ParameterGridView::cellRect(int row, int column, const QWidget *widget) const
{
    // The main view has the first five columns too, but beneath the frozen view and possibly
    // scrolled aside, so their visible place comes from the frozen one. The widget must be an
    // ancestor of both viewports, as mapTo requires.
    const QTableView *view = column < kFrozenColumns ? m_frozen : this;
    const QRect rect = view->visualRect(model()->index(row, column));
    return QRect(view->viewport()->mapTo(widget, rect.topLeft()), rect.size());
}

void ParameterGridView::showRow(int row)
{
    scrollTo(model()->index(row, ColUserSetting));
}

void ParameterGridView::setRedraw(bool on)
{
    // Switching the views' updates off and on again would repaint the whole grid; only the
    // cells that changed are painted, with the next events.
    m_redraw = on;
    if (!on)
        return;
    // The list is emptied before the cells are handled. The indexes are persistent, so they follow
    // moved rows and turn invalid when the model is reset; those are skipped.
    for (const QPersistentModelIndex &cell : std::exchange(m_heldCells, {})) {
        if (cell.isValid())
            QTableView::dataChanged(cell, cell);
    }
}

void ParameterGridView::dataChanged(
    const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles)
{
    // A cell changed while the redraw is off is painted when it comes on again. (The
    // frozen columns' view marks its own cells; a poll writes none of them.)
    if (!m_redraw && topLeft == bottomRight && topLeft.isValid()) {
        m_heldCells << QPersistentModelIndex(topLeft);
        return;
    }
    QTableView::dataChanged(topLeft, bottomRight, roles);
}

int ParameterGridView::frozenWidth() const
{
    int width = 0;
    for (int column = 0; column < kFrozenColumns; ++column)
        width += columnWidth(column);
    return width;
}

void ParameterGridView::updateFrozenGeometry()
{
    // Starts inside the frame and covers the heading and the viewport, which leaves the horizontal
    // scroll bar free.
    m_frozen->setGeometry(frameWidth(), frameWidth(), frozenWidth(),
        viewport()->height() + horizontalHeader()->height());
}

void ParameterGridView::resizeEvent(QResizeEvent *event)
{
    // The base class goes first, because the geometry below is taken from the resized viewport.
    QTableView::resizeEvent(event);
    updateFrozenGeometry();
}

void ParameterGridView::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    // The heading row is written in the grid's font, not in the style's font for headers,
    // which is larger than its two lines have room for.
    if (event->type() == QEvent::FontChange) {
        horizontalHeader()->setFont(font());
        m_frozen->horizontalHeader()->setFont(font());
        // The new font changes the text widths, so the headings are measured again.
        fitHeadings();
    }
}

void ParameterGridView::updateGeometries()
{
    // The viewport's height also changes without a resize of the widget, for instance when the
    // horizontal scroll bar appears, so the overlay is fitted here as well.
    QTableView::updateGeometries();
    updateFrozenGeometry();
}

QModelIndex ParameterGridView::moveCursor(
    CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = QTableView::moveCursor(cursorAction, modifiers);
    // Moving left can land on a cell that the base class counts as visible though the frozen
    // columns cover it. With a frozen width of 300 and the cell at x = 260, the scroll value drops
    // by 40 and the cell then starts at 300, right beside them.
    if (cursorAction == MoveLeft && current.column() >= kFrozenColumns
        && visualRect(current).topLeft().x() < frozenWidth()) {
        horizontalScrollBar()->setValue(
            horizontalScrollBar()->value() + visualRect(current).topLeft().x() - frozenWidth());
    }
    return current;
}

void ParameterGridView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    // The frozen columns are always in view; scroll only up and down for them.
    if (!model() || !index.isValid() || index.column() >= kFrozenColumns) {
        QTableView::scrollTo(index, hint);
        return;
    }
    // Column 5 of the same row stands in for the frozen one, so the base class does not scroll
    // back to the main view's covered copy of that column.
    QTableView::scrollTo(model()->index(index.row(), kFrozenColumns), hint);
}
