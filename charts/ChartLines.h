#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <array>
#include <optional>

// The lines of a chart file as the chart window and the export read them: from the first
// line, every time, nothing kept between reads. The reader works on a large buffer and
// skips lines by scanning for their line ends, so a window at the end of a file of
// millions of points costs one pass over the bytes. Lines end with CR LF or LF alone.
class ChartLineReader
{
public:
    explicit ChartLineReader(const QString &fileName);

    bool open();
    QString errorString() const { return m_file.errorString(); }

    // Passes over `count` lines (fewer at the end of the file); false at the end.
    bool skip(qint64 count);
    // The next line without its line end; false at the end of the file.
    bool next(QByteArray &line);
    // The number of the last line skipped or read, counting from 1 (0 before any).
    qint64 lineNumber() const { return m_lineNumber; }
    // Bytes of the file consumed so far.
    qint64 position() const { return m_consumed; }

private:
    bool fill();

    QFile m_file;
    QByteArray m_buffer;
    qsizetype m_begin = 0; // first unread byte of the buffer
    qsizetype m_end = 0; // end of the valid bytes
    qint64 m_lineNumber = 0;
    qint64 m_consumed = 0;
    bool m_atEnd = false;
};

// The fields of a point line "#time#v1#v2#v3#v4#" (exactly six "#"), each trimmed of blanks;
// nothing for a line that is not one.
struct PointFields
{
    QString time;
    std::array<QString, 4> values;
};
std::optional<PointFields> pointFields(const QByteArray &trimmedLine);

// Whether a trimmed line is a data line at all: it begins with "#".
inline bool isDataLine(const QByteArray &trimmedLine)
{
    return trimmedLine.startsWith('#');
}

// A value text as a number, its first decimal separator read as a point or a comma
// alike ("12,5" and "12.5" are both 12.5); nothing when it is not a number.
std::optional<double> chartNumber(const QString &value);

// A count or number the file gives: a whole number within [low, high]; nothing for
// anything else.
std::optional<qint64> wholeNumberWithin(const QString &text, qint64 low, qint64 high);
