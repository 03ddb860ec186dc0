// The grid's own reader of the drive's description file, and the cell formats.
#include "CommunicateLogging.h"
#include "ParameterGrid.h"
#include "common/Formatting.h"
#include "common/Paths.h"
#include "common/Records.h"
#include "common/TextFile.h"
#include "common/Texts.h"
#include "drivecomm/ParameterTable.h"
#include "parameters/TextIds.h"

#include <array>
#include <vector>

namespace {

constexpr int kRecordHashes = 14;
// Footnotes (1)..(20) have a button each.
constexpr int kGridFootnotes = 20;

constexpr const char *kHeaderKeys[]
    = {"Type=", "Firmware Version=", "Language=", "Driver Version=", "Customer="};

// The texts of one record line, by grid column.
using RecordTexts = std::array<QString, kGridColumns>;

// Fields count from 1. Field k lies between separators k and k + 1, and as a record begins with
// "#", field 1 is the text right after it.
QString field(const QString &line, int k)
{
    return ExtractStringFromString(line, k, k + 1);
}

// Puts the file's fields into grid column order; the note, for instance, is field 8 of the line
// but has its own column. The user setting does not come from the file: it is the content held in
// the address's table at the moment of loading, so that table must be filled first.
RecordTexts recordOf(const QString &line, const tParameter &table)
{
    RecordTexts texts;
    texts[ColNote] = field(line, 8);
    texts[ColPxxx] = field(line, 1);
    texts[ColFunction] = field(line, 2);
    texts[ColRange] = field(line, 3);
    texts[ColFactory] = field(line, 4);
    texts[ColUnit] = field(line, 5);
    // "P100" becomes 100 and picks up the content of parameter 100. "P136V" leaves "136V", which
    // is no integer, so its setting stays empty here, as it does for rows without a number.
    const QString number = trimBlanks(ExtractCharacter(texts[ColPxxx], QStringLiteral("P")));
    bool isNumber = false;
    const int n = number.toInt(&isNumber);
    if (isNumber && isParameterNumber(n))
        texts[ColUserSetting] = table.strContent[std::size_t(n)];
    return texts;
}

// The grid reads the description right after the shared reader, which holds its record
// lines to the same 14 "#" and has just told the user about every bad one in one box: a
// box here for each such line would follow it with one more per line.
void logLine(int lineNumber, const QString &path)
{
    qCWarning(lcCommunicate) << "record line" << lineNumber << "of" << path
                             << "does not hold 14 \"#\"";
}

} // namespace

// Splits the format at "|" and reads the first character of each part as its alignment: "^"
// centres, ">" aligns right, and "<" or no mark aligns left. "^Unit|>Factory" gives a centred
// "Unit" and a right-aligned "Factory", followed by empty headings up to kGridColumns. The mark is
// looked for before trimming, so a blank in front of it makes it part of the title.
QList<GridHeading> headingsOfFormat(const QString &format)
{
    QList<GridHeading> headings;
    for (QString title : format.split(u'|')) {
        Qt::Alignment alignment = Qt::AlignLeft;
        if (title.startsWith(u'^'))
            alignment = Qt::AlignHCenter;
        else if (title.startsWith(u'>'))
            alignment = Qt::AlignRight;
        if (title.startsWith(u'^') || title.startsWith(u'<') || title.startsWith(u'>'))
            title.remove(0, 1);
        headings.append({title.trimmed(), alignment | Qt::AlignVCenter});
    }
    // The loader indexes this list by column, so a translated format with too few parts must still
    // yield kGridColumns entries.
    while (headings.size() < kGridColumns)
        headings.append({QString(), Qt::AlignLeft | Qt::AlignVCenter});
    return headings;
}

// Works in two passes: the file is first read into records, then the model is sized once and
// filled. The footnotes go straight into the address's table on the way. An unreadable file still
// gives a grid with headings, and the false result tells the caller.
bool ParameterGrid::LoadFile_DriverIntoGrid()
{
    tParameter &table = guParameter[std::size_t(m_address)];
    QString exactName;
    const QString path = ConcFileName_CommunicationDriver(m_address, exactName);
    const std::optional<QStringList> lines
        = path.isEmpty() ? std::nullopt : readTextFileLines(path);

    std::vector<RecordTexts> records;
    int lineNumber = 0;
    for (const QString &rawLine : lines.value_or(QStringList())) {
        // Counts blank and skipped lines too, so the number in the log matches the line in the
        // file.
        ++lineNumber;
        const QString line = trimBlanks(rawLine);
        bool used = false;
        // A key found anywhere in the line marks it as a header line, which is not shown in the
        // grid.
        for (const char *key : kHeaderKeys)
            used = used || line.contains(QLatin1String(key));
        // The first matching number wins, and the whole line is stored, its "(k)=" included. The
        // closing bracket is part of the search, so "(11)=" is not taken for footnote 1.
        for (int k = 1; !used && k <= kGridFootnotes; ++k) {
            if (line.contains(u'(' + QString::number(k) + QStringLiteral(")="))) {
                footnote(table, k) = line;
                used = true;
            }
        }
        if (used || !line.startsWith(u'#'))
            continue; // also comments, section lines and empty lines
        // A record with another number of separators is only logged; it still becomes a row.
        if (CountCharacter(line, QStringLiteral("#")) != kRecordHashes)
            logLine(lineNumber, path);
        records.push_back(recordOf(line, table));
    }

    m_model.beginUpdate();
    // Row 0 holds the headings, the records follow from row 1, and one more row comes after them.
    // Three records give 5 rows: the heading, rows 1 to 3, and row 4, which gets no text here.
    m_model.setRows(int(records.size()) + 2);
    const QList<GridHeading> headings = headingsOfFormat(languageText(texts::GridFormat));
    for (int column = 0; column < kGridColumns; ++column) {
        GridCell &heading = m_model.cellForUpdate(0, column);
        heading.text = headings[column].title;
        heading.alignment = headings[column].alignment;
    }
    for (std::size_t i = 0; i < records.size(); ++i) {
        for (int column = 0; column < kGridColumns; ++column)
            m_model.cellForUpdate(int(i) + 1, column).text = records[i][std::size_t(column)];
    }
    // No return lies between beginUpdate and this call, so the pair stays balanced even when the
    // file could not be read.
    m_model.endUpdate();
    if (!lines)
        qCWarning(lcCommunicate) << "cannot read the description file" << path;
    return lines.has_value();
}

// Paints in layers: each row first gets the plain colours, then group and parameter rows override
// them. It relies on the row kinds and names already in the model, so the grid must be loaded
// first. The editable flags are read from the address's table as they stand at the time of the
// call.
void ParameterGrid::FormatCells()
{
    using namespace gridcolour;
    static constexpr Qt::Alignment kAlignments[kGridColumns]
        = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignLeft, Qt::AlignLeft, Qt::AlignHCenter,
            Qt::AlignHCenter, Qt::AlignHCenter, Qt::AlignLeft};
    const tParameter &table = guParameter[std::size_t(m_address)];
    m_model.beginUpdate();
    for (int column = 0; column < kGridColumns; ++column) {
        GridCell &heading = m_model.cellForUpdate(0, column);
        heading.backColor = Heading;
        heading.foreColor = 1;
        heading.bold = true;
        heading.italic = false;
    }
    for (int row = 1; row < m_model.rows(); ++row) {
        for (int column = 0; column < kGridColumns; ++column) {
            GridCell &cell = m_model.cellForUpdate(row, column);
            cell.backColor = ButtonFace;
            cell.foreColor = 1;
            // Column 0 keeps the alignment it has; its entry in kAlignments is not applied.
            if (column > 0)
                cell.alignment = kAlignments[column] | Qt::AlignVCenter;
        }
        // Rows of other kinds keep the plain colours set just above.
        const RowKind kind = m_model.kind(row);
        if (kind == RowKind::Group) {
            for (int column = 0; column < kGridColumns; ++column) {
                GridCell &cell = m_model.cellForUpdate(row, column);
                cell.backColor = Group;
                cell.foreColor = 0;
            }
        } else if (kind == RowKind::Parameter) {
            const int n = m_model.parameterNumber(row);
            GridCell &setting = m_model.cellForUpdate(row, ColUserSetting);
            GridCell &name = m_model.cellForUpdate(row, ColPxxx);
            // The test for n >= 0 comes first, so a row without a parameter number never indexes
            // the table and is painted as read-only.
            if (n >= 0 && table.blnEditable[std::size_t(n)]) {
                setting.backColor = White;
                setting.foreColor = 0;
                setting.italic = false;
                setting.fontName = QStringLiteral("Arial");
                setting.fontSize = 10;
                setting.bold = false;
                name.backColor = Editable;
                name.foreColor = White;
            } else {
                setting.backColor = ReadOnly;
                setting.foreColor = White;
                name.backColor = ReadOnly;
                name.foreColor = White;
            }
        }
    }
    m_model.endUpdate();
}
