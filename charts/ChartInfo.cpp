/*
 * Reads the header of a chart file into the shared uChartInfo and turns its event and trigger
 * codes into texts of the current language. File_ReadChartInfo matches each line against a table
 * of keys and stops at the data section; the Convert functions then look the stored codes up in
 * the code tables. Those tables are also what chartHeader writes from, so a changed code would no
 * longer be recognised in files already written.
 */
#include "ChartInfo.h"

#include "ChartLogging.h"
#include "charts/TextIds.h"
#include "common/TextFile.h"
#include "common/Texts.h"

#include <QFile>

tChartInfo uChartInfo;

// The position is the event's number in ChartSettings and also selects its text in eventTextId, so
// entries must not be reordered or inserted in one place only.
const std::array<const char *, kEventCount> kEventCodes{"RUN", "READY", "SUB", "P012-DI1=0",
    "P012-DI1=1", "P012-DI2=0", "P012-DI2=1", "P012-DI3=0", "P012-DI3=1", "P012-DI4=0",
    "P012-DI4=1", "P012-DI5=0", "P012-DI5=1", "P012-DI6=0", "P012-DI6=1", "P012-DI7=0",
    "P012-DI7=1", "P012-DI8=0", "P012-DI8=1", "PXXX>Content", "PXXX<Content", "PXXX=Content",
    "PXXX>=Content", "PXXX<=Content"};
const std::array<const char *, 2> kTriggerModeCodes{"Event", "Manual"};
const std::array<const char *, 3> kUnitCodes{"ms", "s", "hh:mm:ss"};

namespace {

// The text ids of the events, in list order: RUN, READY, SUB, then the digital inputs
// (ids 1022..1037 in list order) and the comparisons (1038..1042).
int eventTextId(int index)
{
    if (index == 0)
        return texts::EventRun;
    if (index == 1)
        return texts::EventReady;
    if (index == 2)
        return texts::EventUndervoltage;
    // Index 3, "P012-DI1=0", gives the first of these ids, 1022; index 19, "PXXX>Content", gives
    // 1038. This holds only while the ids stay without gaps.
    return texts::EventDi1Is0 + (index - 3); // 3..18 and 19..23 follow on
}

// The keys of the [INFO] section in the order they are looked for, with their fields.
struct Key
{
    const char *key;
    QString tChartInfo::*field;
};
// The first key found anywhere in the line wins, so order matters: "Event=PXXX=Content" also
// contains "PXXX=", and is taken as the event because "Event=" comes earlier.
const Key kKeys[] = {
    {"Drive Address=", &tChartInfo::strDriveAddress},
    {"Number of Parameters=", &tChartInfo::strNumberOfParameters},
    {"PXXX1=", &tChartInfo::strPXXX1},
    {"PXXX2=", &tChartInfo::strPXXX2},
    {"PXXX3=", &tChartInfo::strPXXX3},
    {"PXXX4=", &tChartInfo::strPXXX4},
    {"Scan Time=", &tChartInfo::strScanTime},
    {"Unit=", &tChartInfo::strUnit},
    {"Number of Points=", &tChartInfo::strNumberOfPoints},
    {"Trigger Mode=", &tChartInfo::strTriggerMode},
    {"Event=", &tChartInfo::strEvent},
    {"PXXX=", &tChartInfo::strPXXX},
    {"Content=", &tChartInfo::strContent},
    {"Start Date=", &tChartInfo::strStartDate},
    {"Start Time=", &tChartInfo::strStartTime},
    {"End Date=", &tChartInfo::strEndDate},
    {"End Time=", &tChartInfo::strEndTime},
};

// Blanks at both ends, as the reader trims each line.
QString trimmed(const QByteArray &line)
{
    return fromCp1252(line).trimmed();
}

} // namespace

bool File_ReadChartInfo(const QString &strFileName)
{
    // Set before the file is opened, so the name changes even when the reading fails.
    uChartInfo.strFileName = strFileName;
    // Line by line: a chart file may hold millions of points after its header.
    QFile file(strFileName);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcChart) << "cannot read the chart file" << strFileName << file.errorString();
        return false;
    }
    // Fields are gathered in a copy, so an error halfway leaves the old texts together. Keys the
    // file lacks keep their earlier values.
    tChartInfo read = uChartInfo;
    while (!file.atEnd()) {
        const QString line = trimmed(file.readLine());
        if (line.contains(QLatin1String("[INFO]")) || line.isEmpty() || line.startsWith(u'\''))
            continue;
        const Key *found = nullptr;
        for (const Key &key : kKeys) {
            if (line.contains(QLatin1String(key.key))) {
                found = &key;
                break;
            }
        }
        // Cut at the first "=", so "Event=P012-DI1=0" yields the whole code "P012-DI1=0".
        if (found)
            read.*(found->field) = line.mid(line.indexOf(u'=') + 1);
        else if (line.contains(QLatin1String("[TIME/CONTENT]")))
            break;
    }
    // The loop also ends when reading fails, so the error state is checked before the copy is
    // taken over.
    if (file.error() != QFileDevice::NoError) {
        qCWarning(lcChart) << "reading the chart file failed" << strFileName << file.errorString();
        return false;
    }
    uChartInfo = read;
    return true;
}

QString eventText(int index)
{
    if (index < 0 || index >= kEventCount)
        return {};
    return languageText(eventTextId(index));
}

QString Convert_EventToText(const QString &strEvent)
{
    for (int index = 0; index < kEventCount; ++index) {
        // The match is exact, including case; an unknown or empty code falls through to an empty
        // text.
        if (strEvent == QLatin1String(kEventCodes[std::size_t(index)]))
            return eventText(index);
    }
    return {};
}

QString Convert_TriggerModeToText(const QString &strTriggerMode)
{
    if (strTriggerMode == QLatin1String(kTriggerModeCodes[0]))
        return languageText(texts::Event);
    if (strTriggerMode == QLatin1String(kTriggerModeCodes[1]))
        return languageText(texts::Manual);
    return {};
}
