#pragma once

#include <QColor>
#include <QHash>
#include <QString>
#include <QStringList>

// Reads an .xlsx workbook back for a test: the sheets in order, and per sheet its cells by
// reference ("A1") with their text (numbers as written in the file) and solid fill colour.
struct XlsxCell
{
    QString text;
    bool isNumber = false;
    QColor fill; // invalid when the cell has no fill
};

struct XlsxSheet
{
    QString name;
    QHash<QString, XlsxCell> cells;
    int lastRow = 0;
    QString text(const QString &reference) const { return cells.value(reference).text; }
};

// Empty when the file is not a readable workbook.
QList<XlsxSheet> readWorkbook(const QString &fileName);
