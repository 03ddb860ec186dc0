/*
 * Lays out and fills a table of connector terminals, merges equal neighbours and prepares the
 * sketch drawn beside it. FormatConnectorGrid must come first, because it sets the row and column
 * counts within which the other functions write. Cell items are created on first write, and a cell
 * without one reads as empty text. Table and sketch share one row height, so a table row lines up
 * with its band of the sketch.
 */
#include "ConnectorGrid.h"

#include "common/Formatting.h"
#include "common/Texts.h"
#include "common/WindowHelpers.h"
#include "keypad/macros/TextIds.h"

#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QTableWidget>

namespace {

// One inch is 1440 twips or 2.54 cm, so a centimetre is about 567 twips; 340 twips are then 0.6 cm
// and 1304 twips 2.3 cm.
constexpr int kTwipsPerCm = 567;
constexpr int kNumberColumnTwips = 340;
constexpr int kNameColumnTwips = 1304;
constexpr int kFunctionColumnMarginTwips = 300;

const QColor kHeaderBackground(255, 192, 128);
const QColor kGridBackground(224, 224, 224);

// Terminals 1..20, and the relay contacts 21..28 in both forms.
const char *const kTerminalNames[] = {"DI1", "DI2", "DI3", "DI4", "DI5", "DI6", "COM", "COM",
    "24Vcc", "DGND", "+REF", "AI1+", "AI1-", "-REF", "AI2+", "AI2-", "AO1", "DGND", "AO2", "DGND"};
const char *const kRelayNamesNcNo[]
    = {"RL1 NC", "RL1 NO", "RL2 NO", "RL1 C", "RL2 C", "RL2 NC", "RL3 NO", "RL3 C"};
const char *const kRelayNamesNfNa[]
    = {"RL1 NF", "RL1 NA", "RL2 NA", "RL1 C", "RL2 C", "RL2 NF", "RL3 NA", "RL3 C"};

constexpr int kEnglish = 1000;

// A new QTableWidget has no items, so one is made on first use; setItem passes its ownership to
// the grid.
QTableWidgetItem *cell(QTableWidget *grid, int row, int column)
{
    QTableWidgetItem *item = grid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        grid->setItem(row, column, item);
    }
    return item;
}

void setCell(QTableWidget *grid, int row, int column, const QString &text)
{
    cell(grid, row, column)->setText(text);
}

QString cellText(const QTableWidget *grid, int row, int column)
{
    const QTableWidgetItem *item = grid->item(row, column);
    return item ? item->text() : QString();
}

int twips(double value)
{
    return twipsToPixels(value);
}

// Columns 0 and 1 get the same title on purpose: MergeEqualCellsOfRow later joins them because
// their texts are equal.
void fillHeaderRow(QTableWidget *grid, int row, int titleId)
{
    setCell(grid, row, 1, languageText(titleId));
    setCell(grid, row, 0, languageText(titleId));
    setCell(grid, row, 2, languageText(texts::Function));
    for (int column = 0; column < kConnectorColumns; ++column) {
        cell(grid, row, column)->setBackground(kHeaderBackground);
        cell(grid, row, column)->setForeground(Qt::black);
    }
}

} // namespace

// Terminal 21 is entry 0 of the relay names, 28 is entry 7. A number outside 1..28 gives an empty
// name.
QString TerminalName(int terminal)
{
    if (terminal >= 1 && terminal <= 20)
        return QString::fromLatin1(kTerminalNames[terminal - 1]);
    if (terminal >= 21 && terminal <= 28) {
        const auto &names = gintLanguage == kEnglish ? kRelayNamesNcNo : kRelayNamesNfNa;
        return QString::fromLatin1(names[terminal - 21]);
    }
    return {};
}

void FormatConnectorGrid(QTableWidget *grid)
{
    grid->horizontalHeader()->setSectionsClickable(false);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->setColumnCount(kConnectorColumns);
    grid->setColumnWidth(0, twips(kNumberColumnTwips));
    grid->setColumnWidth(1, twips(kNameColumnTwips));
    // Uses the grid's present width, so the grid must have its final width before this runs. In a
    // narrow grid the remainder could be tiny or negative, hence the minimum of one centimetre.
    const int rest = grid->width() - twips(kNumberColumnTwips) - twips(kNameColumnTwips)
        - twips(kFunctionColumnMarginTwips);
    grid->setColumnWidth(2, std::max(rest, twips(kTwipsPerCm)));
    grid->setRowCount(kConnectorRows);
    // Each row as tall as its band of the sketch. Qt keeps a row at least as tall as the
    // header's minimum for its font, which would push the last rows out of the grid.
    grid->verticalHeader()->setMinimumSectionSize(kConnectorRowHeight);
    // Fixed stops the user from dragging a row off its band, while setRowHeight still works. Each
    // row is 480 / 30 = 16 pixels.
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    for (int row = 0; row < kConnectorRows; ++row)
        grid->setRowHeight(row, kConnectorRowHeight);
    // No fixed rows or columns: the grid's own headers stay hidden.
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setFrameShape(QFrame::Box);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setFocusPolicy(Qt::NoFocus);
    grid->setWordWrap(false);
    grid->setShowGrid(true);
    // A flat black border of one pixel: the grid's rows fill it to the pixel.
    grid->setStyleSheet(
        QStringLiteral("QTableWidget { gridline-color: black; border: 1px solid black; }"));
    QPalette palette = grid->palette();
    palette.setColor(QPalette::Base, kGridBackground);
    palette.setColor(QPalette::Text, Qt::black);
    grid->setPalette(palette);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Applies the style sheet now, so that frameWidth counts its border; with one pixel on each
    // side the height is 480 + 2 = 482.
    grid->ensurePolished();
    grid->setFixedHeight(kConnectorSketchHeight + 2 * grid->frameWidth());
}

void FillConnectorGrid(QTableWidget *grid)
{
    // Up to row 20 the row number is the terminal number.
    for (int row = 1; row <= 20; ++row) {
        setCell(grid, row, 0, FormatXX(row));
        setCell(grid, row, 1, TerminalName(row));
    }
    // The header in row 21 shifts the rest by one: row 22 shows terminal 21 and row 29 shows
    // terminal 28.
    for (int row = 22; row <= 29; ++row) {
        setCell(grid, row, 0, FormatXX(row - 1));
        setCell(grid, row, 1, TerminalName(row - 1));
    }
    fillHeaderRow(grid, kConnectorXC1Header, texts::TerminalXC1);
    fillHeaderRow(grid, kConnectorXC1AHeader, texts::TerminalXC1A);
    // Merging compares texts, so it has to follow the filling of both header rows.
    MergeEqualCellsOfRow(grid, kConnectorXC1Header);
    MergeEqualCellsOfRow(grid, kConnectorXC1AHeader);
    for (int row = 0; row < kConnectorRows; ++row) {
        for (int column = 0; column < 2; ++column)
            cell(grid, row, column)->setTextAlignment(Qt::AlignCenter);
        cell(grid, row, kConnectorFunctionColumn)
            ->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void ClearConnectorFunctions(QTableWidget *grid)
{
    // Row 0 is the XC1 header, so the loop starts below it and has only the second header to skip.
    for (int row = 1; row < grid->rowCount(); ++row) {
        if (row != kConnectorXC1AHeader)
            setCell(grid, row, kConnectorFunctionColumn, QString());
    }
}

QString ConnectorFunction(const QTableWidget *grid, int row)
{
    return cellText(grid, row, kConnectorFunctionColumn);
}

void SetConnectorFunction(QTableWidget *grid, int row, const QString &text)
{
    setCell(grid, row, kConnectorFunctionColumn, text);
}

// Follows a run of equal texts from start and spans it once a different text ends it. The loop
// goes one past the last column to close the final run. For a header row, columns 0 and 1 match
// and column 2 differs, so a span of 2 is set at column 0. Empty neighbours count as equal here.
void MergeEqualCellsOfRow(QTableWidget *grid, int row)
{
    int start = 0;
    for (int column = 1; column <= grid->columnCount(); ++column) {
        if (column < grid->columnCount()
            && cellText(grid, row, column) == cellText(grid, row, start))
            continue;
        if (column - start > 1)
            grid->setSpan(row, start, 1, column - start);
        start = column;
    }
}

// Works like the row version, but headers and empty cells always end a run, so blank functions
// stay separate cells. In the name column, rows 7 and 8 both hold COM; row 9 differs, so 9 - 7 = 2
// rows are spanned from row 7.
void MergeEqualCellsOfColumn(QTableWidget *grid, int column)
{
    const auto isHeader
        = [](int row) { return row == kConnectorXC1Header || row == kConnectorXC1AHeader; };
    int start = 0;
    for (int row = 1; row <= grid->rowCount(); ++row) {
        // Testing start as well as row keeps a header from being joined to the terminal below it.
        const bool ends = row == grid->rowCount() || isHeader(row) || isHeader(start)
            || cellText(grid, row, column) != cellText(grid, start, column)
            || cellText(grid, row, column).isEmpty();
        if (!ends)
            continue;
        if (row - start > 1)
            grid->setSpan(start, column, row - start, 1);
        start = row;
    }
}

QPixmap BlankConnectorSketch()
{
    QPixmap sketch(kConnectorSketchWidth, kConnectorSketchHeight);
    // A new QPixmap has undefined content, so it must be filled before anything is drawn.
    sketch.fill(Qt::white);
    return sketch;
}

// The painter must already be active on its sketch, since QPainter::begin resets these settings.
void SetUpSketchPainter(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    // A size in pixels, unlike one in points, does not grow with the screen's resolution, so
    // labels keep fitting the 16-pixel bands.
    font.setPixelSize(8);
    painter.setFont(font);
    painter.setPen(Qt::black);
}
