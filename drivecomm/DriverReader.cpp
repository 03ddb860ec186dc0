#include "drivecomm/DriverReader.h"

#include "CodeTexts.h"
#include "common/Formatting.h"
#include "common/Messages.h"
#include "common/Paths.h"
#include "common/Records.h"
#include "common/TextFile.h"
#include "common/TextIds.h"
#include "common/Texts.h"
#include "drivecomm/Logging.h"
#include "drivecomm/ParameterTable.h"
#include "drivecomm/UnitNames.h"
#include "platform/MessageBox.h"

#include <QFile>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace {

constexpr int kDriverErrorHelpContext = 152;
constexpr int kRecordHashes = 14; // 13 fields between 14 "#"
// Driver lines are short; anything longer is no record and is not held in memory whole.
constexpr qint64 kMaxLineBytes = 64 * 1024;
// How many bad lines the message names by number.
constexpr qsizetype kListedBadLines = 5;

constexpr const char *kHeaderKeys[]
    = {"Type=", "Firmware Version=", "Language=", "Driver Version=", "Customer="};

// "(1)=" .. "(30)=".
const QStringList &footnoteKeys()
{
    static const QStringList keys = [] {
        QStringList list;
        for (int k = 1; k <= kFootnoteCount; ++k)
            list << u'(' + QString::number(k) + QStringLiteral(")=");
        return list;
    }();
    return keys;
}

// Reads a file line by line without ever holding more than one bounded line.
class LineSource
{
public:
    explicit LineSource(QFile &file)
        : m_file(file)
        , m_buffer(std::size_t(kMaxLineBytes) + 1)
    { }

    bool atEnd() const { return m_failed || m_file.atEnd(); }
    // The next line without its line end; nothing when it was longer than the limit
    // (the rest of it is consumed).
    std::optional<QString> next()
    {
        QByteArray bytes = chunk();
        bool tooLong = false;
        while (!bytes.endsWith('\n') && bytes.size() >= kMaxLineBytes && !atEnd()) {
            tooLong = true;
            bytes = chunk();
        }
        if (tooLong)
            return std::nullopt;
        if (bytes.endsWith('\n'))
            bytes.chop(1);
        if (bytes.endsWith('\r'))
            bytes.chop(1);
        return fromCp1252(bytes);
    }

private:
    // Up to the line end or kMaxLineBytes bytes, into the one buffer of the reader.
    QByteArray chunk()
    {
        const qint64 read = m_file.readLine(m_buffer.data(), qint64(m_buffer.size()));
        if (read < 0)
            m_failed = true; // a read error ends the file
        return read > 0 ? QByteArray(m_buffer.data(), read) : QByteArray();
    }

    QFile &m_file;
    std::vector<char> m_buffer;
    bool m_failed = false;
};

// A number of fields 9 to 11: 0 when empty, nothing when it is not a finite number.
std::optional<float> limitValue(const QString &field)
{
    if (field.isEmpty())
        return 0.0F;
    const std::optional<double> value
        = parseNumber(AtualizaPontoFlutuanteConformeLocalizacao(field));
    if (!value || !std::isfinite(*value)
        || std::abs(*value) > double(std::numeric_limits<float>::max()))
        return std::nullopt;
    return float(*value);
}

// The parameter number of field 1 (its first "P" removed): digits only, 0..999.
std::optional<int> parameterNumber(const QString &field)
{
    const QString digits = trimBlanks(ExtractCharacter(field, QStringLiteral("P")));
    if (digits.isEmpty() || digits.size() > 6)
        return std::nullopt;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    const int number = digits.toInt();
    return isParameterNumber(number) ? std::optional<int>(number) : std::nullopt;
}

class DriverFile
{
public:
    DriverFile(tParameter &table, const QString &path)
        : m_table(table)
        , m_path(path)
    { }

    void readLine(qint64 lineNumber, const std::optional<QString> &rawLine)
    {
        if (!rawLine) {
            reject(lineNumber);
            return;
        }
        const QString line = trimBlanks(*rawLine);
        for (const char *key : kHeaderKeys) {
            if (line.contains(QLatin1String(key)))
                return;
        }
        for (int k = 1; k <= kFootnoteCount; ++k) {
            if (line.contains(footnoteKeys()[k - 1])) {
                footnote(m_table, k) = line;
                return;
            }
        }
        if (line.isEmpty() || line.startsWith(u'\'') || line.startsWith(u'['))
            return;
        if (!line.startsWith(u'#') || CountCharacter(line, QStringLiteral("#")) != kRecordHashes) {
            reject(lineNumber);
            return;
        }
        readRecord(lineNumber, line);
    }

    // One box for all the bad lines of a file (malformed, or naming an unknown unit): a
    // damaged file would otherwise raise a box for every line, one after another. One bad
    // line is told as before; more are counted and the first few named.
    void reportBadLines() const
    {
        if (m_badLines == 0)
            return;
        if (m_badLines == 1 && m_unknownUnit) {
            showUnknownUnit(m_unknownUnit->first, m_unknownUnit->second);
            return;
        }
        QString text;
        if (m_badLines == 1) {
            text = textOfLanguage(QStringLiteral("Erro na linha %1 no driver %2"),
                QStringLiteral("Error in line %1 in driver %2"),
                QStringLiteral("Error en la linea %1 en el driver %2"))
                       .arg(m_firstBadLines.first())
                       .arg(m_path);
        } else {
            QStringList numbers;
            for (qint64 number : m_firstBadLines)
                numbers.append(QString::number(number));
            if (m_badLines > m_firstBadLines.size())
                numbers.append(QStringLiteral("..."));
            text = textOfLanguage(QStringLiteral("Erro em %1 linhas no driver %2\r\nLinhas %3"),
                QStringLiteral("Error in %1 lines in driver %2\r\nLines %3"),
                QStringLiteral("Error en %1 lineas en el driver %2\r\nLineas %3"))
                       .arg(m_badLines)
                       .arg(m_path, numbers.join(QStringLiteral(", ")));
        }
        QDMsg(text, platform::MessageStyle::Critical, currentHelpFile(), kDriverErrorHelpContext);
    }

private:
    static QString field(const QString &line, int k)
    {
        return ExtractStringFromString(line, k, k + 1);
    }

    void readRecord(qint64 lineNumber, const QString &line)
    {
        const QString number = field(line, 1);
        const QString description = field(line, 2);
        if (number.isEmpty()) {
            if (description.isEmpty())
                continueRecord(line);
            return; // a group title
        }
        const std::optional<int> n = parameterNumber(number);
        const std::optional<float> step = limitValue(field(line, 9));
        const std::optional<float> min = limitValue(field(line, 10));
        const std::optional<float> max = limitValue(field(line, 11));
        if (!n || !step || !min || !max) {
            reject(lineNumber);
            return;
        }
        const auto i = std::size_t(*n);
        m_current = *n;
        m_table.blnExists[i] = true;
        m_table.blnShown[i] = true;
        m_table.strFunction[i] = description;
        m_table.strRange[i] = field(line, 3);
        m_table.strFactory[i] = AtualizaPontoFlutuanteConformeLocalizacao(field(line, 4));
        m_table.strUnit[i] = field(line, 5);
        const QString unit = field(line, 6);
        const std::optional<int> unitCode = unitCodeOf(unit);
        m_table.intUnit[i] = unitCode.value_or(0);
        if (!unitCode) {
            qCWarning(lcDriveComm) << "unknown unit" << unit << "of" << FormatPXXX(*n) << "in line"
                                   << lineNumber << "of" << m_path;
            countBadLine(lineNumber);
            m_unknownUnit = {unit, *n};
        }
        m_table.blnEditable[i] = Convert_YesNoToBoolean(field(line, 7));
        m_table.strNote[i] = field(line, 8);
        m_table.sngStep[i] = *step;
        m_table.sngMin[i] = *min;
        m_table.sngMax[i] = *max;
        m_table.strField12[i] = field(line, 12);
        m_table.strField13[i] = field(line, 13);
    }

    // More range and factory lines of the record before; a continuation with no record
    // before it (or after a rejected one) belongs to nothing and is dropped.
    void continueRecord(const QString &line)
    {
        if (!m_current) {
            qCDebug(lcDriveComm) << "continuation line without a record in" << m_path;
            return;
        }
        const auto i = std::size_t(*m_current);
        m_table.strRange[i] += QStringLiteral("\r\n") + field(line, 3);
        const QString factory = field(line, 4);
        if (!factory.isEmpty())
            m_table.strFactory[i]
                += QStringLiteral("\r\n") + AtualizaPontoFlutuanteConformeLocalizacao(factory);
    }

    void reject(qint64 lineNumber)
    {
        m_current.reset();
        qCWarning(lcDriveComm) << "malformed line" << lineNumber << "in" << m_path;
        countBadLine(lineNumber);
    }

    void countBadLine(qint64 lineNumber)
    {
        ++m_badLines;
        if (m_firstBadLines.size() < kListedBadLines)
            m_firstBadLines.append(lineNumber);
    }

    tParameter &m_table;
    QString m_path;
    std::optional<int> m_current;
    qint64 m_badLines = 0;
    QList<qint64> m_firstBadLines;
    std::optional<std::pair<QString, int>> m_unknownUnit; // the last unknown unit, with its number
};

// Without its driver a drive shows no parameters at all: the user learns which file was
// looked for (the exact version's name and the model's, which was the last one tried).
void tellNoDriver(int address, const QString &exactName, const QString &path)
{
    const QString addressText = FormatXX(address);
    QString text;
    if (path.isEmpty()) {
        text = languageText(texts::UnknownDriveModel)
                   .arg(addressText, guDrive[std::size_t(address)].strType);
    } else {
        const QString lookedFor = exactName.isEmpty() || exactName == path
            ? path
            : exactName + QStringLiteral(", ") + path;
        text = languageText(texts::NoDriverLoaded).arg(addressText, lookedFor);
    }
    QDMsg(text, platform::MessageStyle::Exclamation, currentHelpFile(), kDriverErrorHelpContext);
}

} // namespace

bool ReadFile_Driver(int address, MissingDriver missing)
{
    if (!isDriveAddress(address)) {
        qCCritical(lcDriveComm) << "ReadFile_Driver called with address" << address;
        return false;
    }
    Reset_guParameter_OneAddress(address);
    QString exactName;
    const QString path = ConcFileName_CommunicationDriver(address, exactName);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        qCWarning(lcDriveComm) << "no driver file for address" << address << "at" << path;
        if (missing == MissingDriver::TellUser)
            tellNoDriver(address, exactName, path);
        return false;
    }
    DriverFile driver(guParameter[std::size_t(address)], path);
    LineSource lines(file);
    qint64 lineNumber = 0;
    while (!lines.atEnd())
        driver.readLine(++lineNumber, lines.next());
    driver.reportBadLines();
    return true;
}
