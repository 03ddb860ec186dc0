#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <array>
#include <vector>

// The cells of the parameter grid: one row per record line of the drive's description
// file, in file order, after the heading row 0, and one trailing empty row. Each cell keeps
// its text, colours (&H00BBGGRR, system colours with the high bit set), font and
// alignment; each row whether it is shown (a hidden row is one of height 0). Views show
// row 0 as their column heading. The grid's rules work on this model alone, so they run
// without a window. Reads no program-wide record.
//
// Rows in the body are of three kinds, told apart by their texts:
//   parameter row  PXXX not empty ("P100", or "P136V" for a KVX-09's vector-mode twin)
//   secondary row  PXXX and FUNCTION empty: more range or factory text of the row above
//   group row      PXXX empty, FUNCTION not: a group title

enum GridColumn {
    ColNote = 0,
    ColPxxx,
    ColFunction,
    ColRange,
    ColFactory,
    ColUserSetting,
    ColUnit,
    ColComparison,
    kGridColumns
};
// Columns 0..4 stay in place when the grid scrolls sideways.
inline constexpr int kFrozenColumns = 5;

// Colours of the grid (&H00BBGGRR).
namespace gridcolour {
inline constexpr qint64 ButtonFace = 0x8000000F;
inline constexpr qint64 GreyText = 0x80000011;
inline constexpr qint64 Heading = 0x30C0FF;
inline constexpr qint64 Group = 0x80C0FF;
inline constexpr qint64 White = 0xFFFFFF;
inline constexpr qint64 Editable = 0xFFB000;
inline constexpr qint64 ReadOnly = 0x808080;
inline constexpr qint64 NotCompared = 0xC0E0FF;
inline constexpr qint64 Red = 0xFF;
} // namespace gridcolour

// Row heights in twips.
inline constexpr int kShownRowHeight = 228;
inline constexpr int kHeadingRowHeight = 2 * kShownRowHeight;

struct GridCell
{
    QString text;
    qint64 backColor = gridcolour::ButtonFace;
    qint64 foreColor = 1;
    QString fontName; // "" for the grid's font
    double fontSize = 0; // 0 for the grid's font size
    bool bold = false;
    bool italic = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

enum class RowKind { Heading, Parameter, Secondary, Group };

class ParameterGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ParameterGridModel(QObject *parent = nullptr);

    // Qt's view of the grid: the cells, with row 0 as the horizontal header.
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The grid's rows: the heading, the body and the trailing empty row.
    int rows() const { return int(m_cells.size()); }
    // Sets the row count; new rows are empty and shown, rows past the count are dropped.
    // The views start afresh (a reset).
    void setRows(int count);
    int lastRow() const { return rows() - 1; }

    const GridCell &cell(int row, int column) const;
    // For formatting many cells at once, between beginUpdate() and endUpdate(), which
    // announces the change.
    GridCell &cellForUpdate(int row, int column);
    QString text(int row, int column) const;
    // Changes one cell's text; a view redraws the cell unless an update is open.
    void setText(int row, int column, const QString &text);
    void setColors(int row, int column, qint64 backColor, qint64 foreColor);

    bool isShown(int row) const;
    // Shows (height 228) or hides (height 0) a row.
    void setShown(int row, bool shown);
    // The row's height in twips: 0 hidden, 456 the heading, 228 any other.
    int rowHeightTwips(int row) const;

    QString pxxx(int row) const { return text(row, ColPxxx); }
    QString function(int row) const { return text(row, ColFunction); }
    RowKind kind(int row) const;
    // The parameter number a row's PXXX names, from its second character on ("P136V" is
    // 136); -1 for a row that names none or a number outside 0..999.
    int parameterNumber(int row) const;
    // The first body row whose PXXX is exactly `strParameter`; -1 when there is none.
    int findRow(const QString &strParameter) const;

    // Many changes at once (loading, formatting, a visibility pass): the views are told
    // once at the end. Calls nest.
    void beginUpdate();
    void endUpdate();

signals:
    // Rows first..last were shown or hidden.
    void rowsShownChanged(int first, int last);

private:
    void announce(int row, int column);

    std::vector<std::array<GridCell, kGridColumns>> m_cells;
    std::vector<bool> m_shown;
    int m_updates = 0;
    bool m_reset = false;
};
