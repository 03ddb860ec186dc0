/*
 * Turns the bytes of a driver file into lines, and the lines into a description or a table of
 * rated values. readLines comes first, and both parsers take its result. Nothing here stops at a
 * bad line: each finding is appended to the caller's problems list with the file name, mostly with
 * the line number too, and reading goes on, so one run reports all it can find. An unchanged
 * problems list therefore means that the file passed these checks.
 */
#include "DriverFileReader.h"

#include <QRegularExpression>

namespace driverfiles {

namespace {

// Indexed by byte minus 0x80, for the bytes 0x80 to 0x9F. A 0 marks a byte that has no character,
// which readLines reports.
const char16_t kHigh[32] = {0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6,
    0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013,
    0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

// Field k (1-based) of a record line: the text between the k-th and (k+1)-th "#", trimmed.
QString field(const QString &line, int k)
{
    // The line starts with the separator, so section 0 is the empty text before it and k needs no
    // offset. A field that is not there comes back empty.
    return line.section(u'#', k, k).trimmed();
}

} // namespace

QStringList readLines(const QByteArray &bytes, const QString &fileName, QStringList &problems)
{
    QString text;
    for (const char byte : bytes) {
        // Plain char may be signed, and bytes from 0x80 up would then be negative and miss the
        // range test below.
        const auto b = static_cast<unsigned char>(byte);
        if (b >= 0x80 && b <= 0x9F) {
            if (kHigh[b - 0x80] == 0)
                problems << fileName
                        + QStringLiteral(": byte 0x%1 is not Windows-1252").arg(b, 0, 16);
            text += QChar(kHigh[b - 0x80]);
        } else {
            // Outside 0x80 to 0x9F the byte value equals the Unicode code point.
            text += QChar(char16_t(b));
        }
    }
    if (!text.isEmpty() && !text.endsWith(QStringLiteral("\r\n")))
        problems << fileName + QStringLiteral(": the last line does not end with CR LF");
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // The split leaves one empty piece after the final CR LF, and an empty file is a single empty
    // piece. Only that one goes, so a blank line at the end of the file is kept.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    // After the split, a CR or LF left inside a line can only be one without its partner.
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].contains(u'\r') || lines[i].contains(u'\n'))
            problems << fileName + QStringLiteral(":%1: a line end other than CR LF").arg(i + 1);
    }
    return lines;
}

QList<QString> Record::optionValues() const
{
    QList<QString> values;
    // The spaces around the equals sign are required: "3 = Local" gives 3, "3=Local" gives
    // nothing. Only continuation lines are searched, not the range field of the record itself.
    static const QRegularExpression option(QStringLiteral("^(-?\\d+) = "));
    for (const QString &line : rangeLines) {
        const auto match = option.match(line);
        if (match.hasMatch())
            values << match.captured(1);
    }
    return values;
}

// Tests each line in a fixed order: header, footnote, ignorable line, then record. The first two
// match their mark anywhere in the line, so a record containing such text is taken by them and
// reported as a problem.
Description readDescription(
    const QStringList &lines, const QString &fileName, QStringList &problems)
{
    static const QStringList headerKeys{QStringLiteral("Type="),
        QStringLiteral("Firmware Version="), QStringLiteral("Language="),
        QStringLiteral("Driver Version="), QStringLiteral("Customer=")};
    Description description;
    // The record that continuation lines belong to. Comments, blank lines and group titles leave
    // it as it is.
    Record *current = nullptr;
    int lineNumber = 0;
    for (const QString &raw : lines) {
        ++lineNumber;
        const QString line = raw.trimmed();
        const QString where = fileName + QStringLiteral(":%1: ").arg(lineNumber);
        bool header = false;
        for (const QString &key : headerKeys) {
            if (!header && line.contains(key)) {
                header = true;
                if (line.startsWith(u'#'))
                    problems << where
                            + QStringLiteral("a record line holding '%1' is read as a header")
                                  .arg(key);
                // The key is stored without its equals sign, and the value is everything after the
                // first one in the line. A repeated header replaces the earlier value.
                description.headers.insert(key.chopped(1), line.section(u'=', 1));
            }
        }
        if (header)
            continue;
        bool footnote = false;
        for (int k = 1; k <= 30 && !footnote; ++k) {
            if (line.contains(QStringLiteral("(%1)=").arg(k))) {
                footnote = true;
                if (!line.startsWith(QStringLiteral("(%1)=").arg(k)))
                    problems << where + QStringLiteral("line is read as footnote %1").arg(k);
                description.footnotes.insert(k, line);
            }
        }
        if (footnote || line.isEmpty() || line.startsWith(u'\'') || line.startsWith(u'['))
            continue;
        // Fourteen separators enclose thirteen fields, of which the first eleven are read below.
        if (!line.startsWith(u'#') || line.count(u'#') != 14) {
            problems << where + QStringLiteral("malformed line");
            continue;
        }
        QString number = field(line, 1);
        const QString function = field(line, 2);
        // With neither number nor function, the line continues the range text of the record before
        // it.
        if (number.isEmpty() && function.isEmpty()) {
            if (!current)
                problems << where + QStringLiteral("continuation line before any parameter");
            else
                current->rangeLines << field(line, 3);
            continue;
        }
        // A function text without a number is a group title, which is only counted.
        if (number.isEmpty()) {
            ++description.groups;
            continue;
        }
        if (number.startsWith(u'P'))
            number.remove(0, 1);
        bool ok = false;
        const int n = number.toInt(&ok);
        if (!ok || n < 0 || n > 999) {
            problems << where + QStringLiteral("parameter number '%1' is not 0..999").arg(number);
            // Without this, the continuation lines of the rejected record would be added to the
            // record before it.
            current = nullptr;
            continue;
        }
        if (description.records.contains(n))
            problems << where + QStringLiteral("P%1 is described twice").arg(n);
        Record record;
        record.line = lineNumber;
        record.number = n;
        record.description = function;
        record.range = field(line, 3);
        record.factory = field(line, 4);
        record.unitText = field(line, 5);
        record.unitName = field(line, 6);
        record.editable = field(line, 7);
        record.notes = field(line, 8);
        record.step = field(line, 9);
        record.min = field(line, 10);
        record.max = field(line, 11);
        // Points to the copy inside the map, so later continuation lines reach the returned
        // description. A second record with the same number replaces the first, along with its
        // range lines.
        current = &description.records.insert(n, record).value();
    }
    return description;
}

RatingTables readRatingTable(
    const QStringList &lines, const QString &fileName, QStringList &problems)
{
    RatingTables tables;
    QString section;
    int lineNumber = 0;
    for (const QString &raw : lines) {
        ++lineNumber;
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith(u'[')) {
            if (!line.endsWith(u']'))
                problems << fileName
                        + QStringLiteral(":%1: malformed section line").arg(lineNumber);
            section = line.mid(1, line.size() - 2);
            if (tables.contains(section))
                problems << fileName + QStringLiteral(": section [%1] twice").arg(section);
            // Creates the entry even if no pairs follow, so an empty section is still listed and a
            // repeated heading is noticed. Pairs under a repeated heading join the first list.
            tables[section];
            continue;
        }
        if (section.isEmpty() || !line.contains(u'=')) {
            problems << fileName
                    + QStringLiteral(":%1: line outside a section or without '='").arg(lineNumber);
            continue;
        }
        // Splits at the first equals sign only, so a value may contain others: "a = b=c" gives a
        // and b=c. File order and repeated keys are kept.
        tables[section].append(
            {line.section(u'=', 0, 0).trimmed(), line.section(u'=', 1).trimmed()});
    }
    return tables;
}

const QStringList &unitNames()
{
    // Built once, on the first call. The order is the contract: a name's code is its index plus 1.
    // Twelve families of six names give 72, and the four single names complete the 76; 13BitsRPMF0
    // at index 66 has code 67.
    static const QStringList names = [] {
        QStringList list;
        for (const char *family :
            {"Current", "Direct", "DividedBy1000", "DividedBy100", "DividedBy10", "Frequency",
                "Gain", "Percentage", "Power", "Time", "Voltage", "13BitsRPM"}) {
            for (int k = 0; k <= 5; ++k)
                list << QString::fromLatin1(family) + u'F' + QString::number(k);
        }
        list << QStringLiteral("DependsOnP210") << QStringLiteral("DependsOnP529")
             << QStringLiteral("DI1DI8") << QStringLiteral("RL1RL2RL3DO1DO2");
        return list;
    }();
    return names;
}

} // namespace driverfiles
