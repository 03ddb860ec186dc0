#pragma once

#include <QString>

class QPainter;
class QPixmap;
class QTableWidget;

// The terminal grid `flexConnector` of the set-up windows and the connector window: the
// control connector's terminals, 30 rows by 3 columns (number, name, function). Row 0 heads
// connector XC1 (terminals 01..20 in rows 1..20), row 21 heads XC1A (terminals 21..28 in
// rows 22..29). Runs on the GUI thread; the texts come in the current language.
//
//   FormatConnectorGrid(grid);     // when the window loads
//   FillConnectorGrid(grid);
//   ClearConnectorFunctions(grid); // each time a scheme is rebuilt, before its functions

inline constexpr int kConnectorRows = 30;
inline constexpr int kConnectorColumns = 3;
inline constexpr int kConnectorXC1Header = 0;
inline constexpr int kConnectorXC1AHeader = 21;
inline constexpr int kConnectorFunctionColumn = 2;

// The wiring sketch `picConnector` beside the grid: as tall as the grid, a band of the
// sketch for each of its rows.
inline constexpr int kConnectorSketchWidth = 107;
inline constexpr int kConnectorSketchHeight = 480;
inline constexpr int kConnectorRowHeight = kConnectorSketchHeight / kConnectorRows;
// The grid's height: its 30 rows inside a one-pixel frame.
inline constexpr int kConnectorGridHeight = kConnectorSketchHeight + 2;
// The middle of grid row `row` in the sketch.
constexpr int ConnectorSketchRow(int row)
{
    return row * kConnectorRowHeight + kConnectorRowHeight / 2;
}
// A white sketch, and a painter on it set for its black lines and 8-pixel labels:
//   QPixmap sketch = BlankConnectorSketch();
//   QPainter painter(&sketch);
//   SetUpSketchPainter(painter);
QPixmap BlankConnectorSketch();
void SetUpSketchPainter(QPainter &painter);

// The name of terminal 1..28; the relay contacts 21..28 by the current language (NC/NO
// forms in English, NF/NA forms in Portuguese and Spanish).
QString TerminalName(int terminal);

// Widths (0.6 cm, 2.3 cm, the rest less 300 twips), 30 rows as tall as the sketch's bands,
// no fixed rows or columns, no selection highlight, no word wrap, black grid lines, light
// grey background; the grid just as tall as its rows in a black border of one pixel
// (kConnectorGridHeight), so all of them show.
void FormatConnectorGrid(QTableWidget *grid);
// Numbers and names of the terminals, the two header rows ("Terminal XC1" / "Terminal XC1A"
// over columns 0 and 1, "Function" in column 2) in light orange with black text; the
// header rows' equal neighbours are merged; columns 0 and 1 centred.
void FillConnectorGrid(QTableWidget *grid);
// Empties column 2 of every terminal row; the header rows and columns 0 and 1 stay.
void ClearConnectorFunctions(QTableWidget *grid);
// The function column of one row: read and written.
QString ConnectorFunction(const QTableWidget *grid, int row);
void SetConnectorFunction(QTableWidget *grid, int row, const QString &text);

// Merges neighbouring cells of `row` that hold the same text into one cell.
void MergeEqualCellsOfRow(QTableWidget *grid, int row);
// Merges neighbouring cells of `column` that hold the same text, header rows left apart.
void MergeEqualCellsOfColumn(QTableWidget *grid, int column);
