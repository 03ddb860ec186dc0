#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <variant>

namespace platform {

// A workbook written as an .xlsx file, without a spreadsheet program: named sheets, text and
// number cells, a solid fill over a range of a row. Rows and columns count from 1 (A = 1),
// as the exports lay them out. Nothing touches the disk before saveAs, which writes the
// whole workbook to a temporary file beside the target and only then replaces the target,
// so a failed save keeps an earlier file.
class Spreadsheet
{
public:
    // Adds a sheet at the end and makes it the one the cells go to.
    void addSheet(const QString &name);
    void setText(int row, int column, const QString &text);
    void setNumber(int row, int column, double value);
    // Fills columns firstColumn..lastColumn of a row with a solid colour.
    void fillRow(int row, int firstColumn, int lastColumn, const QColor &color);

    // False, with errorString(), when the workbook could not be written whole.
    bool saveAs(const QString &fileName);
    QString errorString() const { return m_error; }

private:
    struct Cell
    {
        int row;
        int column;
        std::variant<QString, double> value;
    };
    struct Fill
    {
        int row;
        int firstColumn;
        int lastColumn;
        QColor color;
    };
    struct Sheet
    {
        QString name;
        QList<Cell> cells;
        QList<Fill> fills;
    };
    Sheet &current();

    QList<Sheet> m_sheets;
    QString m_error;
};

} // namespace platform
