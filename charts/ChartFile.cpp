/*
 * Writes chart files and the point stream files that long acquisitions gather their points in.
 * Both kinds of line come from pointLine, so a stream file filled by appendPoint can later be
 * copied into the chart file unchanged. ChartFileWriter puts the lines of chartHeader first and
 * then the points, from memory or from the stream file, all through ChartOutput, which replaces
 * the old chart file only on commit. The header takes most of its texts from the shared
 * uChartInfo, which must be filled in beforehand.
 */
#include "ChartFile.h"

#include "ChartInfo.h"
#include "ChartLogging.h"
#include "charts/TextIds.h"
#include "common/Files.h"
#include "common/Formatting.h"
#include "common/Messages.h"
#include "common/TextFile.h"
#include "common/Texts.h"
#include "platform/MessageBox.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTime>

namespace {

constexpr QByteArrayView kLineEnd{"\r\n"};

void tellFileFailure(int textId, const QString &path)
{
    QDMsg(languageText(textId) + path, platform::MessageStyle::Exclamation, currentHelpFile());
}

// The locale's separator between hours and minutes, ":" when its format shows none.
QChar timeSeparator()
{
    const QString format = QLocale().timeFormat(QLocale::LongFormat);
    const qsizetype hours = format.indexOf(QRegularExpression(QStringLiteral("[hH]")));
    if (hours >= 0) {
        for (qsizetype i = hours; i < format.size(); ++i) {
            const QChar c = format[i];
            // The first character after the hours decides: "HH.mm" gives ".", while "HHmm", a
            // blank or a quoted word gives ":", since none of these could stand between two
            // numbers as one separator character.
            if (c != u'h' && c != u'H')
                return c == u'm' || c.isSpace() || c == u'\'' ? QChar(u':') : c;
        }
    }
    return u':';
}

QString pxxx(int number)
{
    return number == kNoParameter ? QString() : FormatPXXXNew(number);
}

// A chart file written line by line into a temporary file that replaces the old one only
// when complete.
class ChartOutput
{
public:
    explicit ChartOutput(const QString &path)
        : m_path(path)
    {
        m_ok = openWholeFile(m_file, path);
    }
    void line(const QString &text) { raw(toCp1252(text)); }
    void raw(const QByteArray &bytes)
    {
        // The first failed write clears m_ok and later lines are skipped, so callers can write on
        // without checking and learn the outcome from commit.
        if (m_ok)
            m_ok = m_file.write(bytes) == bytes.size() && m_file.write(kLineEnd.data(), 2) == 2;
    }
    // Tells the user about a failure itself; callers only pass the result on. An output that is
    // destroyed without a commit leaves the old chart file as it was.
    bool commit()
    {
        if (m_ok && commitWholeFile(m_file))
            return true;
        qCWarning(lcChart) << "cannot write the chart file" << m_path << m_file.errorString();
        m_file.cancelWriting();
        tellFileFailure(texts::FileNotWritten, m_path);
        return false;
    }

private:
    QString m_path;
    QSaveFile m_file;
    bool m_ok = false;
};

} // namespace

QString pointLine(const ChartPoint &point)
{
    // Empty values keep their "#": a point with two values reads "#10:15:30#1#2###", so each value
    // stays in its place.
    return u'#' + point.time + u'#' + point.values[0] + u'#' + point.values[1] + u'#'
        + point.values[2] + u'#' + point.values[3] + u'#';
}

QString streamFileName(const QString &chartFile)
{
    return chartFile + QStringLiteral(".tcf0");
}

QString timeStamp(const QTime &time)
{
    const QChar separator = timeSeparator();
    return FormatXX(time.hour()) + separator + FormatXX(time.minute()) + separator
        + FormatXX(time.second());
}

QStringList chartHeader(const ChartSettings &settings)
{
    const tChartInfo &info = uChartInfo;
    // A text that is not a number gives 0, and then only the first parameter below is named.
    const int count = info.strNumberOfParameters.toInt();
    QStringList lines{QStringLiteral("[INFO]"),
        QStringLiteral("Drive Address=") + info.strDriveAddress,
        QStringLiteral("Number of Parameters=") + info.strNumberOfParameters};
    for (int k = 1; k <= 4; ++k) {
        const int number = settings.parameters[std::size_t(k - 1)];
        // The first place is written whatever the count. With a count of 2, places 3 and 4 keep
        // their keys with nothing after them, even if the settings still hold parameters there.
        lines << QStringLiteral("PXXX%1=").arg(k)
                + (k == 1 || count >= k ? pxxx(number) : QString());
    }
    const int unit = int(settings.unit);
    // A list position without a selection writes the bare key, since -1 must not index the code
    // tables. The section line has to stay last, because File_ReadChartInfo stops looking for keys
    // there.
    lines << QStringLiteral("Scan Time=")
            + (settings.unit == IntervalUnit::Hms ? settings.hmsInterval : info.strScanTime)
          << QStringLiteral("Unit=") + QLatin1String(kUnitCodes[std::size_t(unit)])
          << QStringLiteral("Number of Points=") + info.strNumberOfPoints
          << QStringLiteral("Trigger Mode=")
            + (settings.triggerMode == 0 || settings.triggerMode == 1
                    ? QLatin1String(kTriggerModeCodes[std::size_t(settings.triggerMode)])
                    : QLatin1String())
          << QStringLiteral("Event=")
            + (settings.event >= 0 && settings.event < kEventCount
                    ? QLatin1String(kEventCodes[std::size_t(settings.event)])
                    : QLatin1String())
          << QStringLiteral("PXXX=")
            + (settings.comparedParameter >= 0 ? FormatPXXXNew(settings.comparedParameter)
                                               : QString())
          << QStringLiteral("Content=") + (settings.contentEmpty ? QString() : info.strContent)
          << QStringLiteral("Start Date=") + info.strStartDate
          << QStringLiteral("Start Time=") + info.strStartTime
          << QStringLiteral("End Date=") + info.strEndDate
          << QStringLiteral("End Time=") + info.strEndTime << QString()
          << QStringLiteral("[TIME/CONTENT]");
    return lines;
}

ChartFileWriter::ChartFileWriter(QString chartFile, FreeSpaceQuery freeSpace)
    : m_chartFile(std::move(chartFile))
    , m_freeSpace(std::move(freeSpace))
{ }

bool ChartFileWriter::writeFromMemory(
    const ChartSettings &settings, const std::vector<ChartPoint> &points, qint64 numberOfPoints)
{
    ChartOutput output(m_chartFile);
    for (const QString &line : chartHeader(settings))
        output.line(line);
    const ChartPoint empty;
    // Exactly numberOfPoints lines are written. With 3 points in memory and 5 asked for, the last
    // two read "######"; points beyond the number are left out.
    for (qint64 i = 0; i < numberOfPoints; ++i)
        output.line(pointLine(i < qint64(points.size()) ? points[std::size_t(i)] : empty));
    return output.commit();
}

bool ChartFileWriter::writeFromStream(const ChartSettings &settings)
{
    const QString stream = streamFileName(m_chartFile);
    ChartOutput output(m_chartFile);
    for (const QString &line : chartHeader(settings))
        output.line(line);

    // Asked before any point is copied, because the stream file and the new chart file lie on the
    // disk side by side until the copy is complete.
    const qint64 freeBytes = m_freeSpace(stream);
    if (freeBytes < kReservedDiskBytes) {
        output.commit();
        QDMsg(languageText(texts::InsufficientDiskSpace) + formatBytes(double(freeBytes))
                + languageText(texts::PointsSavedOnFile) + stream,
            platform::MessageStyle::Exclamation, currentHelpFile());
        return false;
    }

    // Line by line, so memory stays bounded whatever the number of points.
    QFile points(stream);
    bool read = points.open(QIODevice::ReadOnly);
    qint64 copied = 0;
    while (read && !points.atEnd()) {
        QByteArray line = points.readLine();
        // An empty result alone does not tell an error from the end of the file; the error state
        // does.
        if (line.isEmpty() && points.error() != QFileDevice::NoError) {
            read = false;
            break;
        }
        // The line end is taken off because raw adds its own; an empty line would otherwise grow
        // into two.
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        output.raw(line);
        ++copied;
    }
    if (read && points.error() != QFileDevice::NoError)
        read = false;
    points.close();
    if (!read) {
        qCWarning(lcChart) << "cannot read the point stream file" << stream << points.errorString();
        // The first output is never committed, so the points copied so far are dropped with it and
        // a new one starts again from the header.
        ChartOutput headerOnly(m_chartFile);
        for (const QString &line : chartHeader(settings))
            headerOnly.line(line);
        headerOnly.commit();
        tellFileFailure(texts::FileNotRead, stream);
        return false;
    }
    if (!output.commit())
        return false;
    // Only after the commit: until then the stream file is the one complete copy of the points.
    QFile::remove(stream);
    qCInfo(lcChart) << "chart file written with" << copied << "points from" << stream;
    return true;
}

bool appendPoint(const QString &streamFile, const ChartPoint &point)
{
    // The line end is added here because pointLine leaves it out, and the stream file is later
    // split at it.
    return appendTextFile(streamFile, pointLine(point) + QStringLiteral("\r\n"));
}
