/*
 * Parses one model's tab-separated source into a ModelSource. Blank lines and lines starting with
 * '#' are skipped; other lines are split into trimmed cells and handled by the kind in the first
 * cell. Problems go to the caller's error list and reading goes on, so one run can report several.
 * A single new error makes the result nullopt, which is why half-filled data may stay in m_source.
 * Row order matters: option and line rows extend the last item read, which must be a parameter.
 */
#include "DriverSource.h"

#include <QFile>
#include <QRegularExpression>

namespace driversgen {

namespace {

// Column count of a param row, the kind included.
constexpr int kParamColumns = 16;

// Tells an unknown kind from a known one with a wrong column count. In read() both fall through
// the whole chain, but expectColumns() has already reported the second, so only the first gets the
// final error. A new row kind needs an entry here as well as a branch.
const QStringList kKnownKinds{QStringLiteral("model"), QStringLiteral("driver"),
    QStringLiteral("versions"), QStringLiteral("generic"), QStringLiteral("rating"),
    QStringLiteral("note"), QStringLiteral("group"), QStringLiteral("param"),
    QStringLiteral("option"), QStringLiteral("line"), QStringLiteral("require")};

// Accepts "-10" and "0.5" but not ".5", "+5" or "0,5". An empty text is refused too, so a caller
// that allows empty cells tests for them first.
bool isNumber(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    return number.match(text).hasMatch();
}

// Exactly two decimals are required. Versions are compared both as strings (duplicate and generic
// version checks) and as numbers (compareVersions); "2.6" and "2.60" would be equal as numbers but
// differ as strings.
bool isVersion(const QString &text)
{
    static const QRegularExpression version(QStringLiteral("^[0-9]+\\.[0-9]{2}$"));
    return version.match(text).hasMatch();
}

// Good for one read(): m_line and m_source build up and are not reset, so readModelSource()
// creates a new Reader for each call.
class Reader
{
public:
    Reader(const QString &path, QStringList &errors)
        : m_path(path)
        , m_errors(errors)
    { }

    std::optional<ModelSource> read();

private:
    void error(const QString &message)
    {
        m_errors << QStringLiteral("%1:%2: %3").arg(m_path).arg(m_line).arg(message);
    }
    bool expectColumns(const QStringList &cells, int count);
    std::optional<VersionSpan> span(const QString &from, const QString &to);
    Texts texts(const QString &cell);
    void readParameter(const QStringList &cells);
    void readContinuation(const QStringList &cells, bool option);

    QString m_path;
    QStringList &m_errors;
    int m_line = 0;
    ModelSource m_source;
};

// cells[0] exists because blank lines are skipped before the split. Empty cells count as columns.
bool Reader::expectColumns(const QStringList &cells, int count)
{
    if (cells.size() == count)
        return true;
    error(QStringLiteral("'%1' row has %2 columns, %3 expected")
              .arg(cells[0])
              .arg(cells.size())
              .arg(count));
    return false;
}

// Both "-" and an empty cell leave a bound open: "-" and "2.60" cover everything up to and
// including 2.60. Equal bounds are accepted and cover that one version.
std::optional<VersionSpan> Reader::span(const QString &from, const QString &to)
{
    VersionSpan result{from == u'-' ? QString() : from, to == u'-' ? QString() : to};
    for (const QString &bound : {result.from, result.to}) {
        if (!bound.isEmpty() && !isVersion(bound)) {
            error(QStringLiteral("version bound '%1' is not a version such as 2.60").arg(bound));
            return std::nullopt;
        }
    }
    if (!result.from.isEmpty() && !result.to.isEmpty()
        && compareVersions(result.from, result.to) > 0) {
        error(QStringLiteral("version span %1..%2 is empty").arg(result.from, result.to));
        return std::nullopt;
    }
    return result;
}

// "text" is language-neutral; "pt|en|es" gives each language its own text.
Texts Reader::texts(const QString &cell)
{
    const QStringList parts = cell.split(u'|');
    if (parts.size() == 1)
        return {cell, cell, cell};
    if (parts.size() != 3) {
        error(QStringLiteral("'%1' must be one text or three texts separated by '|'").arg(cell));
        return {cell, cell, cell};
    }
    return {parts[0], parts[1], parts[2]};
}

// An early return drops the row. Option rows below it then land on the previous parameter or
// report an error of their own, which changes nothing in the result because the error already
// rejects the model.
void Reader::readParameter(const QStringList &cells)
{
    if (!expectColumns(cells, kParamColumns))
        return;
    ParameterRow row;
    row.sourceLine = m_line;
    bool ok = false;
    row.number = cells[1].toInt(&ok);
    if (!ok || row.number < 0 || row.number > 999) {
        error(QStringLiteral("parameter number '%1' is not in 0..999").arg(cells[1]));
        return;
    }
    const auto versions = span(cells[2], cells[3]);
    if (!versions)
        return;
    row.span = *versions;
    if (cells[4] != u'Y' && cells[4] != u'N') {
        error(QStringLiteral("editable must be Y or N, not '%1'").arg(cells[4]));
        return;
    }
    row.editable = cells[4] == u'Y';
    row.unitName = cells[5];
    row.unitText = cells[6];
    row.min = cells[7];
    row.max = cells[8];
    row.step = cells[9];
    // Reported without returning, so the remaining cells are checked too. Empty limits are
    // allowed; the validator reads them as 0.
    for (const QString &number : {row.min, row.max, row.step}) {
        if (!number.isEmpty() && !isNumber(number))
            error(QStringLiteral("'%1' is not a number with a decimal point").arg(number));
    }
    row.factory = texts(cells[10]);
    row.notes = cells[11];
    row.description = {cells[12], cells[13], cells[14]};
    // An empty range cell is filled from the limits as they are written: min 0.0 and max 999 give
    // "0.0 ... 999" in each language.
    row.range = cells[15].isEmpty() ? Texts{row.min + QStringLiteral(" ... ") + row.max,
                    row.min + QStringLiteral(" ... ") + row.max,
                    row.min + QStringLiteral(" ... ") + row.max}
                                    : texts(cells[15]);
    m_source.items.append(Item{std::nullopt, row});
}

// option: from, to, value, pt, en, es   line: from, to, range, factory
void Reader::readContinuation(const QStringList &cells, bool option)
{
    if (!expectColumns(cells, option ? 7 : 5))
        return;
    // A group row in between ends the parameter, since then the last item holds no parameter to
    // extend.
    if (m_source.items.isEmpty() || !m_source.items.last().parameter) {
        error(QStringLiteral("'%1' row must follow a param row").arg(cells[0]));
        return;
    }
    const auto versions = span(cells[1], cells[2]);
    if (!versions)
        return;
    ContinuationLine line;
    line.span = *versions;
    // Value 2 with the text "Local" becomes "2 = Local". Validator::checkRow() cuts at the same "
    // = " to get the value back, so the separator must stay identical in both places.
    if (option) {
        const QString prefix = cells[3] + QStringLiteral(" = ");
        line.range = {prefix + cells[4], prefix + cells[5], prefix + cells[6]};
    } else {
        line.range = texts(cells[3]);
        line.factory = cells[4];
    }
    m_source.items.last().parameter->lines.append(line);
}

std::optional<ModelSource> Reader::read()
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        error(QStringLiteral("cannot be read"));
        return std::nullopt;
    }
    m_source.fileName = m_path;
    // The list may already hold messages about other models, so only its growth during this call
    // counts.
    const int errorsBefore = m_errors.size();
    // Bytes that are not valid UTF-8 turn into replacement characters, which have no Windows-1252
    // code and so show up as errors when the drivers are written.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (const QString &rawLine : lines) {
        ++m_line;
        QString text = rawLine;
        if (text.endsWith(u'\r'))
            text.chop(1);
        // Trimming is only for the blank test. The text itself keeps its trailing tabs, because
        // they stand for empty last columns that expectColumns() counts. A '#' starts a comment
        // only as the very first character.
        if (text.trimmed().isEmpty() || text.startsWith(u'#'))
            continue;
        QStringList cells = text.split(u'\t');
        for (QString &cell : cells)
            cell = cell.trimmed();
        const QString &kind = cells[0];
        if (kind == u"model" && expectColumns(cells, 2)) {
            m_source.model = cells[1];
        } else if (kind == u"driver" && expectColumns(cells, 2)) {
            m_source.driverVersion = cells[1];
        } else if (kind == u"versions") {
            // Several versions rows add up to one list, whose order is kept for the version list
            // file.
            for (const QString &version : cells.mid(1)) {
                if (!isVersion(version))
                    error(QStringLiteral("'%1' is not a version such as 2.60").arg(version));
                else if (m_source.versions.contains(version))
                    error(QStringLiteral("version %1 is listed twice").arg(version));
                else
                    m_source.versions << version;
            }
        } else if (kind == u"generic" && expectColumns(cells, 2)) {
            m_source.genericVersion = cells[1];
        } else if (kind == u"rating" && expectColumns(cells, 4)) {
            const QString &table = cells[1];
            // An unknown table name leaves Current selected and the row is still appended; the
            // error keeps it from reaching the caller.
            RatingTable which = RatingTable::Current;
            if (table == u"voltage")
                which = RatingTable::Voltage;
            else if (table == u"power")
                which = RatingTable::Power;
            else if (table != u"current")
                error(QStringLiteral("rating table '%1' is not current, voltage or power")
                          .arg(table));
            m_source.ratings.append({which, cells[2], cells[3]});
        } else if (kind == u"note" && expectColumns(cells, 5)) {
            bool ok = false;
            const int number = cells[1].toInt(&ok);
            if (!ok || number < 1 || number > 20)
                error(QStringLiteral("footnote number '%1' is not in 1..20").arg(cells[1]));
            else
                m_source.footnotes.append({number, {cells[2], cells[3], cells[4]}});
        } else if (kind == u"group" && expectColumns(cells, 6)) {
            if (const auto versions = span(cells[1], cells[2]))
                m_source.items.append(
                    Item{GroupRow{*versions, {cells[3], cells[4], cells[5]}}, std::nullopt});
        } else if (kind == u"param") {
            readParameter(cells);
        } else if (kind == u"option" || kind == u"line") {
            readContinuation(cells, kind == u"option");
        } else if (kind == u"require" && expectColumns(cells, 5)) {
            bool ok = false;
            const int number = cells[1].toInt(&ok);
            // Evaluated before the number is tested, so a row with a bad number and bad bounds
            // reports both.
            const auto versions = span(cells[2], cells[3]);
            if (!ok || number < 0 || number > 999)
                error(QStringLiteral("required parameter '%1' is not in 0..999").arg(cells[1]));
            else if (versions)
                m_source.requirements.append({number, *versions, cells[4]});
        } else if (!kKnownKinds.contains(kind)) {
            error(QStringLiteral("unknown row kind '%1'").arg(kind));
        }
    }
    if (m_source.model.isEmpty())
        error(QStringLiteral("no model row"));
    if (!m_source.genericVersion.isEmpty() && !m_source.versions.contains(m_source.genericVersion))
        error(QStringLiteral("generic version %1 is not in the version list")
                  .arg(m_source.genericVersion));
    if (m_errors.size() != errorsBefore)
        return std::nullopt;
    return m_source;
}

} // namespace

bool VersionSpan::contains(const QString &version) const
{
    // A model without firmware versions has the one description "" that every span holds.
    if (version.isEmpty())
        return true;
    // Both ends belong to the span: 2.60..2.79 holds 2.60 and 2.79 but not 2.80.
    return (from.isEmpty() || compareVersions(from, version) <= 0)
        && (to.isEmpty() || compareVersions(version, to) <= 0);
}

// Compares as numbers, so "9.50" comes before "10.05", which string order would reverse. A text
// that is not a number counts as 0.
int compareVersions(const QString &a, const QString &b)
{
    const double left = a.toDouble();
    const double right = b.toDouble();
    return left < right ? -1 : left > right ? 1 : 0;
}

std::optional<ModelSource> readModelSource(const QString &path, QStringList &errors)
{
    return Reader(path, errors).read();
}

} // namespace driversgen
