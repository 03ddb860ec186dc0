/*
 * Checks parsed models and turns them into the contents of the driver files, as a map from file
 * name to bytes; nothing is written to disk here. validateModel() and writeDriverFiles() are
 * independent: the writer does not run the checks itself, so a caller that wants them calls
 * validateModel() on each model first. The writer builds one description per firmware version and
 * language, a version list per model with versions, and the .def tables shared by the models. Text
 * passes through TextFile, which encodes it as Windows-1252 with CRLF line ends and reports what
 * it cannot encode.
 */
#include "DriverWriter.h"

#include <QRegularExpression>
#include <QSet>

namespace driversgen {

namespace {

// unitNames() combines each family with the suffixes F0 to F5, so a new entry adds six unit names.
constexpr const char *kFamilies[] = {"Current", "Direct", "DividedBy1000", "DividedBy100",
    "DividedBy10", "Frequency", "Gain", "Percentage", "Power", "Time", "Voltage", "13BitsRPM"};

// The same keys that description() writes in the [DRIVER] section. A key added there belongs here
// too, so that the validator keeps it out of the texts.
const QString kHeaderKeys[] = {QStringLiteral("Type="), QStringLiteral("Firmware Version="),
    QStringLiteral("Language="), QStringLiteral("Driver Version="), QStringLiteral("Customer=")};

// The accented letters are written as escapes, so the result does not depend on the encoding of
// the source file. Both lie within Latin-1 and can be encoded.
QString languageName(Language language)
{
    switch (language) {
    case Language::Portuguese:
        return QStringLiteral("Portugu\u00eas");
    case Language::English:
        return QStringLiteral("English");
    case Language::Spanish:
        return QStringLiteral("Espa\u00f1ol");
    }
    return {};
}

QChar languageLetter(Language language)
{
    return language == Language::Portuguese ? u'P' : language == Language::English ? u'E' : u'S';
}

// Windows-1252: Latin-1 with its own table at 0x80..0x9F.
std::optional<QByteArray> toWindows1252(const QString &text)
{
    // The index plus 0x80 is the byte: U+20AC at index 0 becomes 0x80 and U+2013 at index 22
    // becomes 0x96. A 0 marks a byte without a character.
    static const char16_t high[32] = {0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D,
        0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // These codes are the same in Windows-1252. The control codes U+0080 to U+009F are left
        // out on purpose: their bytes mean other characters there, and the table search below
        // refuses them.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            bytes.append(char(u));
            continue;
        }
        int found = -1;
        for (int i = 0; i < 32; ++i) {
            if (high[i] != 0 && high[i] == u)
                found = i;
        }
        // One character without a code rejects the whole text. Characters beyond U+FFFF arrive as
        // two surrogates, neither of which is in the table, so they are refused as well.
        if (found < 0)
            return std::nullopt;
        bytes.append(char(0x80 + found));
    }
    return bytes;
}

// Collects lines and encodes them; an unencodable line is an error naming the file.
class TextFile
{
public:
    explicit TextFile(QStringList &errors)
        : m_errors(errors)
    { }
    void add(const QString &line) { m_lines << line; }
    // Can add errors although it is const, because m_errors refers to the caller's list. A line
    // that cannot be encoded is left out of the returned bytes, so the error list is the only sign
    // that the content is incomplete. Text shared by several versions or languages is reported
    // once per file.
    QByteArray bytes(const QString &fileName) const
    {
        QByteArray out;
        for (const QString &line : m_lines) {
            const auto encoded = toWindows1252(line);
            if (!encoded)
                m_errors << QStringLiteral("%1: '%2' has a character Windows-1252 cannot hold")
                                .arg(fileName, line);
            else
                out += *encoded + "\r\n";
        }
        return out;
    }

private:
    QStringList m_lines;
    QStringList &m_errors;
};

// Separators also stand at both ends: the fields "a" and "b" give "#a#b#". Fields are found by
// position, so the callers pass 13 of them, empty ones included.
QString recordLine(const QStringList &fields)
{
    return u'#' + fields.join(u'#') + u'#';
}

// The record line and continuation lines of one parameter in one version and language.
QStringList parameterLines(const ParameterRow &row, const QString &version, Language language)
{
    // The caller has already matched the row's own span; only the continuation lines are filtered
    // here.
    QStringList lines;
    // The number is padded to three digits, so 7 becomes P007. The order differs from the source
    // row: step comes before min and max.
    lines << recordLine({QStringLiteral("P%1").arg(row.number, 3, 10, QChar(u'0')),
        row.description.in(language), row.range.in(language), row.factory.in(language),
        row.unitText, row.unitName, row.editable ? QStringLiteral("Yes") : QStringLiteral("No"),
        row.notes, row.step, row.min, row.max, QString(), QString()});
    // A continuation line fills only the range and factory columns. Its empty first field is what
    // sets it apart from a parameter line, and its factory text is the same in the three
    // languages.
    for (const ContinuationLine &line : row.lines) {
        if (line.span.contains(version))
            lines << recordLine(
                {QString(), QString(), line.range.in(language), line.factory, QString(), QString(),
                    QString(), QString(), QString(), QString(), QString(), QString(), QString()});
    }
    return lines;
}

// Builds one complete driver. The version selects the groups, parameters and continuation lines by
// their spans, while the footnotes are written whatever the version is.
QByteArray description(const ModelSource &source, const QString &version, Language language,
    const QString &fileName, QStringList &errors)
{
    TextFile file(errors);
    file.add(QStringLiteral("' QOR communication driver - %1 - %2")
                 .arg(source.model, languageName(language)));
    file.add(QStringLiteral("[DRIVER]"));
    file.add(QStringLiteral("Type=") + source.model);
    // Empty for a model without firmware versions. The generic driver carries the version it
    // describes here, although its file name has none.
    file.add(QStringLiteral("Firmware Version=") + version);
    file.add(QStringLiteral("Language=") + languageName(language));
    file.add(QStringLiteral("Driver Version=") + source.driverVersion);
    file.add(QStringLiteral("Customer=QOR"));
    if (!source.footnotes.isEmpty()) {
        file.add(QStringLiteral("[NOTES]"));
        for (const Footnote &note : source.footnotes)
            file.add(QStringLiteral("(%1)=%2").arg(note.number).arg(note.text.in(language)));
    }
    file.add(QStringLiteral("[PARAMETERS]"));
    // Source order is kept, because a group title applies by position to the parameters that
    // follow it.
    for (const Item &item : source.items) {
        if (item.group && item.group->span.contains(version)) {
            file.add(recordLine({QString(), item.group->title.in(language), QString(), QString(),
                QString(), QString(), QString(), QString(), QString(), QString(), QString(),
                QString(), QString()}));
        } else if (item.parameter && item.parameter->span.contains(version)) {
            for (const QString &line : parameterLines(*item.parameter, version, language))
                file.add(line);
        }
    }
    return file.bytes(fileName);
}

// The single empty version makes checkVersion() run once for a model without firmware versions
// too; an empty list would skip its checks.
QStringList descriptionVersions(const ModelSource &source)
{
    return source.versions.isEmpty() ? QStringList{QString()} : source.versions;
}

bool isPlainNumber(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    return number.match(text).hasMatch();
}

class Validator
{
public:
    Validator(const ModelSource &source, QStringList &errors)
        : m_source(source)
        , m_errors(errors)
    { }
    bool run();

private:
    void error(int line, const QString &message)
    {
        m_errors << QStringLiteral("%1:%2: %3").arg(m_source.fileName).arg(line).arg(message);
    }
    void checkRow(const ParameterRow &row);
    void checkVersion(const QString &version);
    void checkText(int line, const QString &text);

    const ModelSource &m_source;
    QStringList &m_errors;
    // Filled at the start of run(), before checkRow() looks up the footnote marks of the
    // parameters.
    QSet<int> m_footnotes;
};

// A text must not carry a field separator, and no record line may hold what the readers take
// for a header or a footnote line.
void Validator::checkText(int line, const QString &text)
{
    if (text.contains(u'#'))
        error(line, QStringLiteral("'%1' holds the field separator '#'").arg(text));
    for (const QString &key : kHeaderKeys) {
        if (text.contains(key))
            error(line, QStringLiteral("'%1' holds '%2', read as a header line").arg(text, key));
    }
    // Covers more numbers than the 1..20 the source reader accepts for footnotes. A bare mark such
    // as "(3)" is fine; only "(3)=" is reported.
    for (int k = 1; k <= 30; ++k) {
        if (text.contains(QStringLiteral("(%1)=").arg(k)))
            error(line, QStringLiteral("'%1' holds '(%2)=', read as a footnote").arg(text).arg(k));
    }
}

// Checks that need nothing but the row itself, whatever versions it applies to. Clashes and gaps
// between rows are left to checkVersion().
void Validator::checkRow(const ParameterRow &row)
{
    const int line = row.sourceLine;
    if (!unitNames().contains(row.unitName, Qt::CaseInsensitive))
        error(
            line, QStringLiteral("P%1: unknown unit name '%2'").arg(row.number).arg(row.unitName));
    for (Language language : kLanguages) {
        checkText(line, row.description.in(language));
        checkText(line, row.range.in(language));
        checkText(line, row.factory.in(language));
        if (row.description.in(language).isEmpty())
            error(line, QStringLiteral("P%1 has an empty description").arg(row.number));
        for (const ContinuationLine &continuation : row.lines)
            checkText(line, continuation.range.in(language));
    }
    checkText(line, row.unitText);
    checkText(line, row.notes);
    const double min = row.min.toDouble();
    const double max = row.max.toDouble();
    // Both limits at 0 mean that there are none. Empty cells also read as 0, so a row without
    // limits skips the range tests below.
    const bool limited = !(min == 0 && max == 0);
    if (limited && min > max)
        error(line, QStringLiteral("P%1: minimum above maximum").arg(row.number));
    if (row.editable && row.step.isEmpty())
        error(line, QStringLiteral("P%1: an editable parameter needs a step").arg(row.number));
    // The English text stands for the three languages in the limit test. With limits 0 and 999,
    // "20.0" passes, "1200" is reported, and a text such as "-" is not compared.
    const QString &factory = row.factory.en;
    if (isPlainNumber(factory) && limited) {
        const double value = factory.toDouble();
        if (value < min || value > max)
            error(line,
                QStringLiteral("P%1: factory value %2 outside %3..%4")
                    .arg(row.number)
                    .arg(factory, row.min, row.max));
    }
    for (Language language : kLanguages) {
        if (row.factory.in(language).isEmpty())
            error(line,
                QStringLiteral("P%1: empty factory setting (write - when there is none)")
                    .arg(row.number));
    }
    // Removing the marks must leave nothing: "(1)(3)" leaves an empty text, while "(1), (3)"
    // leaves ", " and is reported.
    static const QRegularExpression mark(QStringLiteral("\\((\\d+)\\)"));
    QString rest = row.notes;
    rest.remove(mark);
    if (!rest.isEmpty())
        error(line,
            QStringLiteral("P%1: notes '%2' must be footnote marks such as (1)(3)")
                .arg(row.number)
                .arg(row.notes));
    for (auto it = mark.globalMatch(row.notes); it.hasNext();) {
        const int number = it.next().captured(1).toInt();
        if (!m_footnotes.contains(number))
            error(line,
                QStringLiteral("P%1: footnote (%2) does not exist").arg(row.number).arg(number));
    }
    for (const ContinuationLine &continuation : row.lines) {
        // An option's value must be a value the limits allow.
        const QString value = continuation.range.en.section(QStringLiteral(" = "), 0, 0);
        // For "2 = Local" the value is "2". Without a separator section() returns the whole text,
        // so the contains() test keeps a free line such as "100" from being taken for an option
        // value. English is enough here because the reader puts the same value before each
        // language's text.
        if (limited && isPlainNumber(value) && continuation.range.en.contains(QStringLiteral(" = "))
            && (value.toDouble() < min || value.toDouble() > max))
            error(line,
                QStringLiteral("P%1: option %2 outside %3..%4")
                    .arg(row.number)
                    .arg(value, row.min, row.max));
        // A plain number consists of digits, a sign and a point, so it cannot hold a separator or
        // a key.
        if (!continuation.factory.isEmpty() && !isPlainNumber(continuation.factory))
            checkText(line, continuation.factory);
    }
}

// Checks the set of parameters that one version's description would contain. An empty version
// matches every span, so all rows are then present together.
void Validator::checkVersion(const QString &version)
{
    // Points into m_source.items, which the validator holds by const reference and does not
    // change.
    QMap<int, const ParameterRow *> present;
    for (const Item &item : m_source.items) {
        if (!item.parameter || !item.parameter->span.contains(version))
            continue;
        const ParameterRow &row = *item.parameter;
        // A number may occur in several rows as long as no version falls into two of their spans.
        // Rows for 2.60..2.69 and 2.70..- can share a number; if the first ended at 2.70, version
        // 2.70 would be reported at the later row.
        if (present.contains(row.number))
            error(row.sourceLine,
                QStringLiteral("P%1 is described twice for version '%2'")
                    .arg(row.number)
                    .arg(version));
        present.insert(row.number, &row);
    }
    const QString where = version.isEmpty() ? QStringLiteral("the description")
                                            : QStringLiteral("version ") + version;
    for (const Requirement &requirement : m_source.requirements) {
        if (requirement.span.contains(version) && !present.contains(requirement.number))
            error(0,
                QStringLiteral("%1 lacks P%2, needed by: %3")
                    .arg(where)
                    .arg(requirement.number)
                    .arg(requirement.use));
    }
    // Units that scale by another parameter need that parameter in the same description.
    const std::pair<QString, int> dependencies[] = {{QStringLiteral("DependsOnP210"), 210},
        {QStringLiteral("DependsOnP529"), 529}, {QStringLiteral("13BitsRPM"), 208}};
    // The prefix match covers a whole family: 13BitsRPMF0 to 13BitsRPMF5 all need P208. Case is
    // ignored, as in the unit name check.
    for (const ParameterRow *row : present) {
        for (const auto &[unit, number] : dependencies) {
            if (row->unitName.startsWith(unit, Qt::CaseInsensitive) && !present.contains(number))
                error(row->sourceLine,
                    QStringLiteral("%1: P%2 uses %3 but P%4 is missing")
                        .arg(where)
                        .arg(row->number)
                        .arg(row->unitName)
                        .arg(number));
        }
    }
}

// The order matters: footnotes are collected first because the rows refer to them. True means that
// this run added no error; messages already in the list do not count.
bool Validator::run()
{
    const int before = m_errors.size();
    for (const Footnote &note : m_source.footnotes) {
        if (m_footnotes.contains(note.number))
            error(0, QStringLiteral("footnote (%1) is given twice").arg(note.number));
        m_footnotes.insert(note.number);
        for (Language language : kLanguages) {
            const QString &text = note.text.in(language);
            if (text.isEmpty())
                error(0, QStringLiteral("footnote (%1) is empty").arg(note.number));
            // Footnotes are not record lines, so they are tested for header keys and footnote
            // marks but not for the field separator '#'.
            for (const QString &key : kHeaderKeys) {
                if (text.contains(key))
                    error(0, QStringLiteral("footnote (%1) holds '%2'").arg(note.number).arg(key));
            }
            // The readers take a line for the footnote of the first "(k)=" it holds.
            for (int k = 1; k <= 30; ++k) {
                if (text.contains(QStringLiteral("(%1)=").arg(k)))
                    error(0, QStringLiteral("footnote (%1) holds '(%2)='").arg(note.number).arg(k));
            }
        }
    }
    for (const Item &item : m_source.items) {
        if (item.parameter)
            checkRow(*item.parameter);
        if (item.group) {
            for (Language language : kLanguages)
                checkText(0, item.group->title.in(language));
        }
    }
    for (const QString &version : descriptionVersions(m_source))
        checkVersion(version);
    // One set per table, indexed by the enum value (Current 0, Voltage 1, Power 2), so a new table
    // needs a larger array. The same code may appear in different tables, but only once within one
    // table of a model.
    QSet<QString> codes[3];
    for (const Rating &rating : m_source.ratings) {
        auto &seen = codes[int(rating.table)];
        if (seen.contains(rating.code))
            error(0, QStringLiteral("rated-value code '%1' is given twice").arg(rating.code));
        seen.insert(rating.code);
        // ratingTable() writes "code=description" lines under "[model]" headings. A '=' in the
        // code would move the split, and a '[' could pass for a heading; a '=' in the description
        // is allowed.
        if (rating.code.contains(u'=') || rating.code.contains(u'[')
            || rating.description.contains(u'['))
            error(0,
                QStringLiteral("rated-value '%1=%2' holds '=' or '['")
                    .arg(rating.code, rating.description));
    }
    return m_errors.size() == before;
}

// Puts the models one after another in list order, with a blank line between sections. A model
// without ratings for this table gets no section, and without any ratings the result is empty.
QByteArray ratingTable(const QList<ModelSource> &sources, RatingTable table, QStringList &errors,
    const QString &fileName)
{
    TextFile file(errors);
    bool first = true;
    for (const ModelSource &source : sources) {
        QList<Rating> ratings;
        for (const Rating &rating : source.ratings) {
            if (rating.table == table)
                ratings << rating;
        }
        if (ratings.isEmpty())
            continue;
        if (!first)
            file.add(QString());
        first = false;
        file.add(u'[' + source.model + u']');
        for (const Rating &rating : ratings)
            file.add(rating.code + u'=' + rating.description);
    }
    return file.bytes(fileName);
}

} // namespace

// Built once, on the first call: 12 families times 6 suffixes plus 4 single names make 76. The
// returned reference stays valid for the rest of the program.
const QStringList &unitNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (const char *family : kFamilies) {
            for (int k = 0; k < 6; ++k)
                list << QStringLiteral("%1F%2").arg(QLatin1String(family)).arg(k);
        }
        list << QStringLiteral("DependsOnP210") << QStringLiteral("DependsOnP529")
             << QStringLiteral("DI1DI8") << QStringLiteral("RL1RL2RL3DO1DO2");
        return list;
    }();
    return names;
}

// Removes only the first dash: KVX-09 becomes KVX09, and a second dash would stay.
QString fileStem(const QString &model)
{
    QString stem = model;
    const qsizetype dash = stem.indexOf(u'-');
    if (dash >= 0)
        stem.remove(dash, 1);
    return stem;
}

// Uses a new Validator for each model, since the footnote numbers collected in one must not count
// for the next.
bool validateModel(const ModelSource &source, QStringList &errors)
{
    return Validator(source, errors).run();
}

// A model with two versions and a generic version yields nine .wcd files, (2 + 1) times three
// languages, and one .ver file. The map is returned even when errors were added, so the caller has
// to look at the list before using it. Models with the same file stem would replace each other's
// entries.
QMap<QString, QByteArray> writeDriverFiles(const QList<ModelSource> &sources, QStringList &errors)
{
    QMap<QString, QByteArray> files;
    QStringList generic;
    for (const ModelSource &source : sources) {
        const QString stem = fileStem(source.model);
        for (Language language : kLanguages) {
            for (const QString &version : source.versions) {
                // Version 2.60 of KVX-09 in English becomes KVX09V260E.wcd. Dropping the point
                // keeps the names distinct because versions have exactly two decimals.
                QString digits = version;
                digits.remove(digits.indexOf(u'.'), 1);
                const QString name
                    = stem + u'V' + digits + languageLetter(language) + QStringLiteral(".wcd");
                files.insert(name, description(source, version, language, name, errors));
            }
            // The versionless name is the model's only driver when it reports no firmware, and
            // the generic driver of any firmware the version list does not know otherwise.
            const QString versionless = stem + languageLetter(language) + QStringLiteral(".wcd");
            if (source.versions.isEmpty()) {
                files.insert(
                    versionless, description(source, QString(), language, versionless, errors));
            } else if (!source.genericVersion.isEmpty()) {
                files.insert(versionless,
                    description(source, source.genericVersion, language, versionless, errors));
                // Only generic drivers of models with a version list are collected for Padrao.def;
                // the single driver of a model without versions is not.
                generic << versionless;
            }
        }
        // A model without firmware versions gets no .ver file.
        if (!source.versions.isEmpty()) {
            TextFile list(errors);
            list.add(QStringLiteral("' Firmware versions of ") + source.model);
            for (const QString &version : source.versions)
                list.add(version);
            const QString name = stem + QStringLiteral(".ver");
            files.insert(name, list.bytes(name));
        }
    }
    // The .def files are created even when they have no content, so the set of shared files does
    // not depend on the models.
    files.insert(QStringLiteral("Current.def"),
        ratingTable(sources, RatingTable::Current, errors, QStringLiteral("Current.def")));
    files.insert(QStringLiteral("Voltage.def"),
        ratingTable(sources, RatingTable::Voltage, errors, QStringLiteral("Voltage.def")));
    files.insert(QStringLiteral("Power.def"),
        ratingTable(sources, RatingTable::Power, errors, QStringLiteral("Power.def")));
    // Sorting makes the content independent of the order in which the models are passed.
    generic.sort();
    TextFile padrao(errors);
    for (const QString &name : generic)
        padrao.add(name);
    files.insert(QStringLiteral("Padrao.def"), padrao.bytes(QStringLiteral("Padrao.def")));
    return files;
}

} // namespace driversgen
