/*
 * Turns an .xlsx archive into sheets of cells by unpacking single members with the external unzip
 * program and streaming their XML. readWorkbook loads the shared strings and the style fills
 * first, because cells refer to both by index, then follows each sheet's relation id to its
 * worksheet part. A member that cannot be unpacked counts as empty bytes, so it yields no entries
 * and no error reaches the caller.
 */
#include "XlsxReader.h"

#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace {

// One member of the zip archive, through unzip.
QByteArray member(const QString &fileName, const QString &name)
{
    QProcess process;
    process.start(QStringLiteral("unzip"), {QStringLiteral("-p"), fileName, name});
    // A failed start, a wait of more than 60 seconds and a nonzero exit code all end here. The XML
    // loops then stop at once on the empty input.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

QStringList sharedStrings(const QString &fileName)
{
    QStringList strings;
    QXmlStreamReader xml(member(fileName, QStringLiteral("xl/sharedStrings.xml")));
    QString current;
    bool inItem = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"si") {
            inItem = true;
            current.clear();
        } else if (xml.isStartElement() && xml.name() == u"t" && inItem) {
            // Formatted text splits one string over several t elements, so the pieces are joined:
            // "Pu" and "mp" give "Pump".
            current += xml.readElementText();
        } else if (xml.isEndElement() && xml.name() == u"si") {
            // Appended even when empty: cells name strings by position, and a skipped item would
            // shift the later ones.
            strings.append(current);
            inItem = false;
        }
    }
    return strings;
}

// The fill colour of each cell style (cellXfs index).
QList<QColor> styleFills(const QString &fileName)
{
    // Two index spaces: fills is ordered by fillId, styles by the position of the xf in cellXfs,
    // which is what a cell's s attribute holds.
    QList<QColor> fills;
    QList<QColor> styles;
    QXmlStreamReader xml(member(fileName, QStringLiteral("xl/styles.xml")));
    // The flags keep out elements of the same name elsewhere in the part, such as the xf entries
    // of cellStyleXfs, which would shift the indexes.
    bool inFills = false;
    bool inCellXfs = false;
    QColor fill;
    while (!xml.atEnd()) {
        xml.readNext();
        const auto name = xml.name();
        if (xml.isStartElement()) {
            if (name == u"fills")
                inFills = true;
            else if (name == u"cellXfs")
                inCellXfs = true;
            else if (inFills && name == u"fill")
                fill = QColor();
            else if (inFills && name == u"fgColor") {
                // Eight hex digits are alpha, red, green and blue, and QColor drops the alpha:
                // FFFF0000 becomes plain red. A colour given in another way, such as by theme,
                // leaves the fill invalid.
                const QString rgb = xml.attributes().value(QStringLiteral("rgb")).toString();
                if (rgb.size() == 8)
                    fill = QColor(QRgb(rgb.toUInt(nullptr, 16)));
            } else if (inCellXfs && name == u"xf") {
                const int fillId = xml.attributes().value(QStringLiteral("fillId")).toInt();
                // The fills element precedes cellXfs in the part, so the list is complete by now.
                // An id outside it gives an invalid colour.
                styles.append(fills.value(fillId));
            }
        } else if (xml.isEndElement()) {
            if (name == u"fills")
                inFills = false;
            else if (name == u"cellXfs")
                inCellXfs = false;
            else if (inFills && name == u"fill")
                fills.append(fill);
        }
    }
    return styles;
}

XlsxSheet readSheet(const QByteArray &data, const QStringList &strings, const QList<QColor> &styles)
{
    XlsxSheet sheet;
    // Captures the row number of a reference: "B12" gives 12.
    static const QRegularExpression reference(QStringLiteral("^[A-Z]+(\\d+)$"));
    QXmlStreamReader xml(data);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != u"c")
            continue;
        const QString ref = xml.attributes().value(QStringLiteral("r")).toString();
        const QString type = xml.attributes().value(QStringLiteral("t")).toString();
        XlsxCell cell;
        // A cell without an s attribute reads as 0 and takes the first style.
        cell.fill = styles.value(xml.attributes().value(QStringLiteral("s")).toInt());
        // Runs to the end tag of this cell. readElementText stops on the end of v or t, so the
        // cell's own end tag is still to come; atEnd breaks the loop on malformed input.
        while (!(xml.isEndElement() && xml.name() == u"c") && !xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && (xml.name() == u"v" || xml.name() == u"t")) {
                const QString value = xml.readElementText();
                // For type s the value is an index into the shared strings, not the text itself.
                if (type == u"s")
                    cell.text = strings.value(value.toInt());
                else {
                    cell.text = value;
                    cell.isNumber = type.isEmpty() || type == u"n";
                }
            }
        }
        // Cells without a value are kept too, since they may carry a fill, and they count towards
        // lastRow.
        sheet.cells.insert(ref, cell);
        const auto m = reference.match(ref);
        if (m.hasMatch())
            sheet.lastRow = std::max(sheet.lastRow, m.captured(1).toInt());
    }
    return sheet;
}

} // namespace

QList<XlsxSheet> readWorkbook(const QString &fileName)
{
    const QStringList strings = sharedStrings(fileName);
    const QList<QColor> styles = styleFills(fileName);
    // Sheet names in order, and the part each relation id points to.
    QList<QPair<QString, QString>> sheets; // name, relation id
    QXmlStreamReader workbook(member(fileName, QStringLiteral("xl/workbook.xml")));
    while (!workbook.atEnd()) {
        workbook.readNext();
        if (workbook.isStartElement() && workbook.name() == u"sheet")
            sheets.append({workbook.attributes().value(QStringLiteral("name")).toString(),
                workbook.attributes().value(QStringLiteral("r:id")).toString()});
    }
    QHash<QString, QString> targets;
    QXmlStreamReader relations(member(fileName, QStringLiteral("xl/_rels/workbook.xml.rels")));
    while (!relations.atEnd()) {
        relations.readNext();
        if (relations.isStartElement() && relations.name() == u"Relationship")
            targets.insert(relations.attributes().value(QStringLiteral("Id")).toString(),
                relations.attributes().value(QStringLiteral("Target")).toString());
    }
    // Stays empty when the workbook part gave no sheets.
    QList<XlsxSheet> result;
    // Targets are taken relative to xl/, so "worksheets/sheet1.xml" is read from
    // "xl/worksheets/sheet1.xml".
    for (const auto &[name, id] : sheets) {
        XlsxSheet sheet = readSheet(
            member(fileName, QStringLiteral("xl/") + targets.value(id)), strings, styles);
        sheet.name = name;
        result.append(sheet);
    }
    return result;
}
