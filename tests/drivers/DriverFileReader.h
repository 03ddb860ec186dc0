// A small reader of the Drivers-folder files written for the tests from the format rules alone,
// apart from the generator: it decodes Windows-1252, insists on CR LF line ends, and takes a
// description apart line by line the way the driver readers classify its lines.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <ostream>

namespace driverfiles {

// The text of a Windows-1252 file whose every line ends with CR LF; problems are appended.
QStringList readLines(const QByteArray &bytes, const QString &fileName, QStringList &problems);

struct Record
{
    int line = 0;
    int number = 0;
    QString description, range, factory, unitText, unitName, editable, notes, step, min, max;
    QStringList rangeLines; // continuation lines' range texts
    bool isEditable() const
    {
        return editable.compare(QStringLiteral("Yes"), Qt::CaseInsensitive) == 0;
    }
    bool hasLimits() const { return min.toDouble() != 0 || max.toDouble() != 0; }
    // The values offered by continuation lines of the form "value = text".
    QList<QString> optionValues() const;
};

struct Description
{
    QMap<QString, QString> headers; // "Type", "Firmware Version", ...
    QMap<int, QString> footnotes; // k -> whole line
    QMap<int, Record> records; // by parameter number
    int groups = 0;
};

// Reads a description; each line a driver reader would reject or misread is a problem.
Description readDescription(
    const QStringList &lines, const QString &fileName, QStringList &problems);

// [section] -> ordered (key, value) pairs of a rated-value table.
using RatingTables = QMap<QString, QList<std::pair<QString, QString>>>;
RatingTables readRatingTable(
    const QStringList &lines, const QString &fileName, QStringList &problems);

// The 76 unit names in code order 1..76.
const QStringList &unitNames();

} // namespace driverfiles

// Lets test messages stream Qt texts.
inline std::ostream &operator<<(std::ostream &stream, const QString &text)
{
    return stream << text.toStdString();
}
