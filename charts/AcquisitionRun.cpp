/*
 * Runs an acquisition as a small state machine driven by timer ticks: Idle, optionally
 * WaitingForEvent, then Sampling, and back to Idle. Start enters sampling directly, while Trigger
 * tests a drive event at each tick until it occurs. A sampling tick takes one point, either into
 * memory or through a stream file for long runs. EndAcquisition is the common way out and writes
 * the chart file when points were taken; abandon leaves without writing. Dates and times go into
 * the shared uChartInfo, and the hh:mm:ss interval is counted in the global gStopwatch.
 */
#include "AcquisitionRun.h"

#include "ChartInfo.h"
#include "ChartLogging.h"
#include "charts/TextIds.h"
#include "common/DriveModels.h"
#include "common/Formatting.h"
#include "common/Messages.h"
#include "common/MousePointer.h"
#include "common/Records.h"
#include "common/Sounds.h"
#include "common/Texts.h"
#include "drivecomm/DriveTypes.h"
#include "drivecomm/LinkAccess.h"
#include "drivecomm/ModelSpecific.h"
#include "drivecomm/ParameterTable.h"
#include "drivecomm/StatusDecoding.h"
#include "platform/MessageBox.h"

#include <QDateTime>
#include <QFile>
#include <cmath>

Stopwatch gStopwatch;

namespace {

using platform::MessageStyle::Exclamation;

constexpr int kStatusWord = 2; // basic variable
constexpr int kUnitPlain = 7; // a plain whole number
constexpr int kUnitDigitalInputs = 75;
constexpr int kUnitDigitalOutputs = 76;
constexpr int kDigitalInputs = 12; // P012
const QString kStartSound = QStringLiteral("ir_end.wav");
const QString kEndSound = QStringLiteral("Complete.wav");

QString today()
{
    return regionalDate(QDate::currentDate());
}

} // namespace

// The display and the timers are kept by reference, so both must outlive the run.
AcquisitionRun::AcquisitionRun(
    AcquisitionDisplay &display, AcquisitionTimers &timers, FreeSpaceQuery freeSpace)
    : m_display(display)
    , m_timers(timers)
    , m_freeSpace(std::move(freeSpace))
{ }

// Remembers which timers ran, because a waiting run and a sampling run use different ones, and
// stops them so that no tick arrives while the box is open.
template <typename Box> void AcquisitionRun::withTimersStopped(Box box)
{
    const AcquisitionTimer all[]
        = {AcquisitionTimer::MonitorEsc, AcquisitionTimer::EventTrigger, AcquisitionTimer::Acquire};
    bool active[3] = {};
    for (int i = 0; i < 3; ++i) {
        active[i] = m_timers.isActive(all[i]);
        m_timers.stop(all[i]);
    }
    box();
    // The box may have ended the run, through EndAcquisition or abandon. Starting the timers again
    // would then leave them ticking for an idle run.
    if (m_state == State::Idle)
        return;
    for (int i = 0; i < 3; ++i) {
        if (active[i])
            m_timers.start(all[i],
                all[i] == AcquisitionTimer::MonitorEsc ? kMonitorEscIntervalMs : timerInterval());
    }
}

int AcquisitionRun::timerInterval() const
{
    return timerIntervalMs(m_settings.chart.unit, m_settings.intervalText);
}

// Settings and address are copied once, so later edits in the window do not reach a run under way.
// An address text that is not a number becomes 0.
void AcquisitionRun::latch(const RunSettings &settings)
{
    m_settings = settings;
    m_address = uChartInfo.strDriveAddress.toInt();
}

void AcquisitionRun::cmdStart(const RunSettings &settings)
{
    // A second Start or Trigger during a run is ignored; latching here would change the settings
    // under the running one.
    if (m_state != State::Idle)
        return;
    latch(settings);
    m_timers.start(AcquisitionTimer::MonitorEsc, kMonitorEscIntervalMs);
    StartSampling();
}

void AcquisitionRun::cmdTrigger(const RunSettings &settings)
{
    if (m_state != State::Idle)
        return;
    latch(settings);
    // Cleared here as well as in StartSampling: if the wait ends without the event, EndAcquisition
    // finds 0 points and writes no file, even when an earlier run left a count.
    m_pointCount = 0;
    m_display.showTriggerIndicator(true);
    m_display.enableSettings(false);
    m_state = State::WaitingForEvent;
    m_timers.start(AcquisitionTimer::MonitorEsc, kMonitorEscIntervalMs);
    m_timers.start(AcquisitionTimer::EventTrigger, timerInterval());
}

void AcquisitionRun::StartSampling()
{
    RunWaveFileIfPossible(kStartSound, true);
    m_display.enableSettings(false);
    m_display.showProgress(0, 0);
    m_display.showProgressArea(true);
    const std::optional<double> points = wholeNumber(uChartInfo.strNumberOfPoints);
    // A text that is not a number gives one point; other entries are held within 1 and
    // kMaximumPoints, so the divisions by the total and the vector's size stay valid.
    m_numberOfPoints = qint64(std::clamp(points.value_or(1), 1.0, double(kMaximumPoints)));
    m_streaming = m_numberOfPoints > kMemoryPoints;
    // 2500 points still get a slot each in memory. From 2501 on, a single slot is reused for each
    // point on its way to the stream file.
    m_points.assign(m_streaming ? 1 : std::size_t(m_numberOfPoints), ChartPoint{});
    m_streamFile.clear();
    showHourglass();
    m_pointCount = 0;
    m_reads = 0;
    m_failedReads = 0;
    m_state = State::Sampling;
    if (m_settings.chart.unit == IntervalUnit::Hms)
        ResetStopwatch();
    // The first point comes one full timer interval after this, not at once. For hh:mm:ss the
    // timer ticks each second and the stopwatch decides when a point is due.
    m_timers.start(AcquisitionTimer::Acquire, timerInterval());
    qCInfo(lcChart) << "sampling" << m_numberOfPoints << "points every" << timerInterval() << "ms"
                    << (m_streaming ? "through" : "into memory, then into") << m_settings.chartFile;
}

void AcquisitionRun::acquireTick()
{
    if (m_state != State::Sampling)
        return;
    if (m_settings.chart.unit == IntervalUnit::Hms) {
        // Most ticks of a long interval end here: with "00:00:05" four ticks only count and the
        // fifth takes a point. The state is tested again because the day box inside the call lets
        // the window close, which abandons the run.
        if (!ElapsedTimehasReached() || m_state != State::Sampling)
            return;
        ResetStopwatch();
    }
    gintDriveAddress = m_address;
    // Counted before the reads, so takePoint sees 1 at the first point and the full number at the
    // last, and the slot in memory is the count less one.
    ++m_pointCount;
    // The bar runs to 10000: point 25 of 1000 gives 250.
    m_display.showProgress(
        int(std::lround(10000.0 * double(m_pointCount) / double(m_numberOfPoints))), m_pointCount);
    if (m_streaming)
        StreamPoint();
    else
        takePoint(m_points[std::size_t(m_pointCount - 1)]);
    // StreamPoint may already have ended the run on a failed write or a full disk. Without the
    // state test the end would run twice and write the chart again.
    if (m_state == State::Sampling && m_pointCount >= m_numberOfPoints)
        EndAcquisition();
}

// The time is stamped before the parameters are read, so it marks the start of the reads. A run of
// one point passes both tests and sets start and end alike.
void AcquisitionRun::takePoint(ChartPoint &point)
{
    point.time = timeStamp(QTime::currentTime());
    if (m_pointCount == 1) {
        uChartInfo.strStartDate = today();
        uChartInfo.strStartTime = point.time;
    }
    if (m_pointCount == m_numberOfPoints) {
        uChartInfo.strEndDate = today();
        uChartInfo.strEndTime = point.time;
    }
    readParameters(point);
}

void AcquisitionRun::StreamPoint()
{
    ChartPoint &point = m_points.front();
    if (m_pointCount == 1) {
        m_streamFile = streamFileName(m_settings.chartFile);
        QFile::remove(m_streamFile); // a leftover of an earlier run
    }
    takePoint(point);
    if (!appendPoint(m_streamFile, point)) {
        // The timers stop before the box, since ticks would go on arriving while it is open. They
        // are not started again because the run ends here.
        m_timers.stop(AcquisitionTimer::Acquire);
        m_timers.stop(AcquisitionTimer::MonitorEsc);
        QDMsg(languageText(texts::FileNotWritten) + m_streamFile, Exclamation, currentHelpFile());
        // takePoint sets the end only at the last planned point, so a run cut short needs its end
        // times set before the chart file is written.
        endTimes();
        EndAcquisition();
        return;
    }
    const qint64 freeBytes = m_freeSpace(m_streamFile);
    // Checked after the append, so the point just taken is already in the stream file when the run
    // ends for lack of space.
    if (freeBytes < kReservedDiskBytes) {
        m_timers.stop(AcquisitionTimer::Acquire);
        m_timers.stop(AcquisitionTimer::MonitorEsc);
        QDMsg(languageText(texts::InsufficientDiskSpace) + formatBytes(double(freeBytes)),
            Exclamation, currentHelpFile());
        RunWaveFileIfPossible(kEndSound, true);
        endTimes();
        EndAcquisition();
    }
}

void AcquisitionRun::readParameters(ChartPoint &point)
{
    const int count = uChartInfo.strNumberOfParameters.toInt();
    for (int k = 1; k <= 4; ++k) {
        const int number = m_settings.chart.parameters[std::size_t(k - 1)];
        // The first place is read whatever the number of parameters says; places 2 to 4 need a
        // number at least as high. A place not taken stays empty and does not count as a read.
        const bool taken
            = number != kNoParameter && isParameterNumber(number) && (k == 1 || count >= k);
        QString &value = point.values[std::size_t(k - 1)];
        if (!taken) {
            value.clear();
            continue;
        }
        bool failed = false;
        value = readValue(number, failed);
        // Reads are counted per parameter, not per point: 10 points of 3 parameters make 30 reads.
        ++m_reads;
        if (failed)
            ++m_failedReads;
    }
}

QString AcquisitionRun::readValue(int parameter, bool &failed)
{
    QString text;
    if (ReadIfExceptionParameter(parameter, text)) {
        // Its rule gives no value when one of its reads failed; the chart draws that as 0.
        failed = text.isEmpty();
        return text;
    }
    // Failure is assumed until a read succeeds, so the early return below counts as failed too.
    // The address test must come before guDrive and guParameter are indexed with it.
    failed = true;
    if (!isDriveAddress(m_address))
        return QStringLiteral("0");
    const QString model = guDrive[std::size_t(m_address)].strType;
    int unit = guParameter[std::size_t(m_address)].intUnit[std::size_t(parameter)];
    // Inputs and outputs as a plain number, not as a row of 0 and 1.
    if (unit == kUnitDigitalInputs || unit == kUnitDigitalOutputs)
        unit = kUnitPlain;
    // Without a link object the read is skipped and counts as failed.
    const bool read = gobjPellor
        && gobjPellor->ReadParameter(m_address, Convert_DriveNameToDriveId(model), parameter, unit)
            == PellorClass::kReadOk;
    failed = !read;
    text = read ? gobjPellor->ReadstrValue() : QStringLiteral("0");
    // Parameter 6, and each parameter of these two models, keeps the text as it was read.
    if (model != model::KVX05 && model != model::KVX09 && parameter != 6)
        text = ConvertToUserValue(parameter, text, model);
    return text;
}

void AcquisitionRun::eventTriggerTick()
{
    if (m_state != State::WaitingForEvent)
        return;
    const int result = testEvent();
    if (result == kEventOccurred) {
        m_display.showTriggerIndicator(false);
        // The trigger timer stops before sampling starts, while the Esc timer goes on running for
        // the sampling phase.
        m_timers.stop(AcquisitionTimer::EventTrigger);
        qCInfo(lcChart) << "the event" << kEventCodes[std::size_t(m_settings.chart.event)]
                        << "occurred";
        StartSampling();
    } else if (result == kLinkFailed) {
        // With No the run becomes idle inside the box and the timers stay off. With Yes the
        // waiting goes on and the same timers start again.
        withTimersStopped([this] {
            const int answer = QDMsg(languageText(texts::SerialCommunicationError)
                    + QStringLiteral("\r\n") + languageText(texts::ContinueEvenSo),
                platform::MessageStyle::YesNo | platform::MessageStyle::Question,
                currentHelpFile());
            if (answer == platform::MessageAnswer::No)
                EndAcquisition();
        });
    } else {
        // Both "not occurred" and "status not met" end here, so the indicator blinks at the pace
        // of the trigger timer.
        m_display.showTriggerIndicator(!m_display.isTriggerIndicatorShown());
    }
}

int AcquisitionRun::testEvent()
{
    const int event = m_settings.chart.event;
    if (event >= 0 && event <= 2)
        return TestStatusEvent(QLatin1String(kEventCodes[std::size_t(event)]));
    // Two list positions for each input, state 0 first: event 3 is DI1 at 0, and event 8 gives (8
    // - 3) / 2 + 1 = 3 and 5 % 2 = 1, which is DI3 at 1.
    if (event >= 3 && event <= 18)
        return TestDigitalInputEvent((event - 3) / 2 + 1, (event - 3) % 2);
    if (isComparisonEvent(event))
        return TestParameterEvent(event - kFirstComparisonEvent);
    return kEventNotOccurred;
}

int AcquisitionRun::TestStatusEvent(const QString &status)
{
    const tCommResult word = BasicVariable_Receive(m_address, kStatusWord, kUnitPlain);
    // Of the three kinds of test this is the one that reports a lost link and so leads to the
    // question box. The other two take a failed read as "not occurred" and keep waiting.
    if (word.blnError)
        return kLinkFailed;
    // The inverter decoding, whatever the drive family.
    AnalyseStatusKVX(word.dblValue);
    // The decoding leaves its result in the global guKVXStatus, so the comparison must follow it
    // directly.
    return guKVXStatus.strStatus == status ? kEventOccurred : kStatusNotMet;
}

int AcquisitionRun::TestDigitalInputEvent(int input, int state)
{
    const tCommResult inputs = Parameter_Receive(m_address, kDigitalInputs);
    if (inputs.blnError)
        return kEventNotOccurred;
    // Eight characters "0" or "1", bit 7 first; DI1 is bit 7, so DIn is character n.
    const QString &bits = inputs.strValue;
    const QChar wanted = state == 1 ? u'1' : u'0';
    // For DI3 the character at index 2 decides, so "00100000" meets state 1. A text too short to
    // hold the input counts as not occurred.
    return input <= bits.size() && bits[input - 1] == wanted ? kEventOccurred : kEventNotOccurred;
}

int AcquisitionRun::TestParameterEvent(int comparison)
{
    const int parameter = m_settings.chart.comparedParameter;
    const std::optional<double> content = parseNumber(m_settings.content);
    if (!isParameterNumber(parameter) || !content)
        return kEventNotOccurred;
    const tCommResult read = Parameter_Receive(m_address, parameter);
    if (read.blnError)
        return kEventNotOccurred;
    // Both sides are narrowed to single precision, so values that differ only beyond about seven
    // digits compare as equal.
    const float v = float(read.dblValue);
    const float c = float(*content);
    bool met = false;
    switch (comparison) {
    case 0:
        met = v > c;
        break;
    case 1:
        met = v < c;
        break;
    case 2:
        met = v == c;
        break;
    case 3:
        met = v >= c;
        break;
    default:
        met = v <= c;
        break;
    }
    return met ? kEventOccurred : kEventNotOccurred;
}

void AcquisitionRun::monitorEscTick(bool escPressed)
{
    // Esc works while waiting as well as while sampling. In the first case no point exists yet, so
    // the run ends without a chart file.
    if (m_state == State::Idle || !escPressed)
        return;
    qCInfo(lcChart) << "Esc ends the acquisition after" << m_pointCount << "points";
    RunWaveFileIfPossible(kEndSound, true);
    endTimes();
    EndAcquisition();
}

void AcquisitionRun::abandon()
{
    if (m_state == State::Idle)
        return;
    m_timers.stop(AcquisitionTimer::MonitorEsc);
    m_timers.stop(AcquisitionTimer::Acquire);
    m_timers.stop(AcquisitionTimer::EventTrigger);
    // The hourglass is set when sampling starts, so a run still waiting for its event has no
    // pointer to restore.
    if (m_state == State::Sampling)
        showDefaultPointer();
    qCInfo(lcChart) << "the window closed during the run after" << m_pointCount
                    << "points; no chart file is written";
    // Being idle also keeps withTimersStopped from starting the timers again when the window
    // closes under an open box.
    m_state = State::Idle;
}

void AcquisitionRun::endTimes()
{
    uChartInfo.strEndDate = today();
    uChartInfo.strEndTime = regionalTime(QTime::currentTime());
}

void AcquisitionRun::EndAcquisition()
{
    m_timers.stop(AcquisitionTimer::MonitorEsc);
    m_timers.stop(AcquisitionTimer::Acquire);
    m_timers.stop(AcquisitionTimer::EventTrigger);
    // Timers off and state idle come first: a tick that still arrives during the writing or the
    // closing box returns at once.
    m_state = State::Idle;
    m_display.showTriggerIndicator(false);
    m_display.clearProgressText();
    m_display.showProgressArea(false);
    m_display.enableSettings(true);
    if (m_pointCount > 0)
        WriteChartFile();
    showDefaultPointer();
    RunWaveFileIfPossible(kEndSound, true);
    m_display.updateViewChartButton();
    // Comes last because its box holds up the code, and by then the file is written and the window
    // is usable again.
    tellFailedReads();
}

void AcquisitionRun::tellFailedReads()
{
    // A lost link must not pass for a row of real zeros.
    if (m_failedReads == 0)
        return;
    qCWarning(lcChart) << m_failedReads << "of" << m_reads << "reads failed and were stored as 0 in"
                       << m_settings.chartFile;
    QDMsg(languageText(texts::ReadsFailed).arg(m_failedReads).arg(m_reads), Exclamation,
        currentHelpFile());
}

void AcquisitionRun::WriteChartFile()
{
    ChartFileWriter writer(m_settings.chartFile, m_freeSpace);
    // While streaming, m_points holds just the latest point, so the chart has to be built from the
    // stream file.
    if (m_streaming)
        writer.writeFromStream(m_settings.chart);
    else
        writer.writeFromMemory(m_settings.chart, m_points, m_numberOfPoints);
}

bool AcquisitionRun::ElapsedTimehasReached()
{
    Stopwatch &watch = gStopwatch;
    // Each call counts one second and carries over: 00:59:59 becomes 01:00:00. The carry into days
    // shows a box, with the timers stopped meanwhile.
    if (++watch.seconds == 60) {
        watch.seconds = 0;
        if (++watch.minutes == 60) {
            watch.minutes = 0;
            if (++watch.hours == 24) {
                watch.hours = 0;
                ++watch.days;
                withTimersStopped([days = watch.days] {
                    platform::MessageBoxRequest box;
                    box.text = QString::number(days)
                        + QStringLiteral(" day(s) have gone by since u started the stopwatch.");
                    box.title = QStringLiteral("Days That Have Gone By");
                    box.style = platform::MessageStyle::Information;
                    platform::showMessageBox(box);
                });
            }
        }
    }
    const int elapsed = watch.hours * 3600 + watch.minutes * 60 + watch.seconds;
    m_display.showElapsedTime(hmsText(watch.hours, watch.minutes, watch.seconds));
    // An interval of "00:01:30" is 90 seconds and is reached at minute 1, second 30.
    return elapsed >= hmsSeconds(m_settings.chart.hmsInterval);
}

// Leaves the days alone, so their count carries on across intervals and runs.
void AcquisitionRun::ResetStopwatch()
{
    gStopwatch.hours = 0;
    gStopwatch.minutes = 0;
    gStopwatch.seconds = 0;
    m_display.showElapsedTime(hmsText(0, 0, 0));
}
