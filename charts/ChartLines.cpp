/*
 * Reads a chart file line by line through one large buffer and turns the text of its lines into
 * fields and numbers. open() must succeed first; then skip() and next() both advance the same
 * position, searching the unread span between m_begin and m_end for a line feed and calling fill()
 * when none is left there. Both keep m_lineNumber and m_consumed in step with the lines passed.
 * The free functions keep no state and answer nothing for text that does not fit.
 */
#include "ChartLines.h"

#include "common/TextFile.h"

#include <cstring>

namespace {
constexpr qsizetype kBufferSize = 1 << 20;
}

ChartLineReader::ChartLineReader(const QString &fileName)
    : m_file(fileName)
{ }

bool ChartLineReader::open()
{
    if (!m_file.open(QIODevice::ReadOnly))
        return false;
    m_buffer.resize(kBufferSize);
    return true;
}

// Appends more bytes after the unread ones; false once a read brings nothing, which sets m_atEnd
// for good. Pointers into the buffer taken before the call are stale after it.
bool ChartLineReader::fill()
{
    if (m_atEnd)
        return false;
    // Keep the unread rest at the front, grow for a line longer than the buffer.
    if (m_begin > 0) {
        std::memmove(m_buffer.data(), m_buffer.data() + m_begin, size_t(m_end - m_begin));
        m_end -= m_begin;
        m_begin = 0;
    }
    // Still full after the move means the unread line fills the whole buffer, so doubling it,
    // first from 1 MiB to 2 MiB, makes room to read on.
    if (m_end == m_buffer.size())
        m_buffer.resize(m_buffer.size() * 2);
    const qint64 read = m_file.read(m_buffer.data() + m_end, m_buffer.size() - m_end);
    if (read <= 0) {
        m_atEnd = true;
        return false;
    }
    m_end += qsizetype(read);
    return true;
}

bool ChartLineReader::skip(qint64 count)
{
    while (count > 0) {
        const char *start = m_buffer.constData() + m_begin;
        const auto *lineEnd
            = static_cast<const char *>(std::memchr(start, '\n', size_t(m_end - m_begin)));
        if (lineEnd) {
            const qsizetype taken = qsizetype(lineEnd - start) + 1;
            m_begin += taken;
            m_consumed += taken;
            ++m_lineNumber;
            --count;
            continue;
        }
        // The rest of the buffer holds no line end: drop it, it belongs to a skipped line.
        m_consumed += m_end - m_begin;
        // The dropped bytes are the start of a line not counted yet. It counts when its line feed
        // turns up after a fill, or here when the file ends without one.
        const bool partial = m_end > m_begin;
        m_begin = m_end = 0;
        if (!fill()) {
            if (partial) // a last line without a line end
                ++m_lineNumber;
            return false;
        }
    }
    return true;
}

bool ChartLineReader::next(QByteArray &line)
{
    for (;;) {
        const char *start = m_buffer.constData() + m_begin;
        const auto *lineEnd
            = static_cast<const char *>(std::memchr(start, '\n', size_t(m_end - m_begin)));
        if (lineEnd || (m_atEnd && m_end > m_begin)) {
            qsizetype length = lineEnd ? qsizetype(lineEnd - start) : m_end - m_begin;
            const qsizetype taken = lineEnd ? length + 1 : length;
            if (length > 0 && start[length - 1] == '\r')
                --length;
            line = QByteArray(start, length);
            m_begin += taken;
            m_consumed += taken;
            ++m_lineNumber;
            return true;
        }
        if (m_atEnd || !fill()) {
            // fill() has just set m_atEnd, so the next pass takes the remaining bytes as a line.
            if (m_end > m_begin)
                continue; // the last line, without a line end
            return false;
        }
    }
}

std::optional<PointFields> pointFields(const QByteArray &trimmedLine)
{
    // Six "#" split into seven parts, so the indexes 1 to 5 used below exist: "#10:00#1#2#3#4#"
    // gives "", "10:00", "1", "2", "3", "4", "".
    if (!trimmedLine.startsWith('#') || trimmedLine.count('#') != 6)
        return std::nullopt;
    const QString text = fromCp1252(trimmedLine);
    const QStringList parts = text.split(u'#');
    // "", time, v1, v2, v3, v4, and whatever follows the sixth "#".
    PointFields fields;
    fields.time = parts[1].trimmed();
    for (std::size_t k = 0; k < 4; ++k)
        fields.values[k] = parts[qsizetype(k) + 2].trimmed();
    return fields;
}

std::optional<double> chartNumber(const QString &value)
{
    QString text = value.trimmed();
    // Only the first separator is changed, so "1.234,5" keeps its comma and is no number.
    for (QChar &c : text) {
        if (c == u'.' || c == u',') {
            c = u'.';
            break;
        }
    }
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}

// Both bounds are included; a fraction such as "12.0" or a number too large for 64 bits gives
// nothing.
std::optional<qint64> wholeNumberWithin(const QString &text, qint64 low, qint64 high)
{
    bool ok = false;
    const qint64 number = text.trimmed().toLongLong(&ok);
    if (!ok || number < low || number > high)
        return std::nullopt;
    return number;
}
