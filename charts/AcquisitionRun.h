#pragma once

#include "AcquisitionRules.h"
#include "ChartFile.h"
#include "FreeSpace.h"

#include <QString>
#include <array>
#include <vector>

// The acquisition run: from Start (sampling at once) or Trigger (waiting for a drive
// event first), through the sampling ticks, to its end at the last point, at Esc, at a
// link failure the user does not want to go on with, or at a full disk; then the chart
// file is written. It has no timers and no widgets: the window (or a test, or a
// benchmark) owns the three timers, calls the ticks and shows what the display is told.
//
//   AcquisitionRun run(display, timers, freeDiskBytes);
//   run.cmdStart(settings);            // timers.start(MonitorEsc), then Acquire
//   // each tick of a timer:  run.acquireTick() / run.eventTriggerTick() / run.monitorEscTick(esc)
//
// Reads through the deliverable's link (gobjPellor, see drivecomm/LinkAccess.h) with the
// address's parameter table loaded (ReadFile_Driver). A tick that shows a box stops the
// timers first and starts them again only when the run goes on, so no tick runs inside
// another. A read that fails stores "0" and the run goes on; once the run has ended, one
// box tells how many of its reads failed. Everything runs on the GUI thread.
//
// guDrive: read (the model at the run's address).
// guParameter: read (the units at the run's address).
// Also writes gintDriveAddress, and the dates and times of uChartInfo.

enum class AcquisitionTimer { MonitorEsc, EventTrigger, Acquire };
inline constexpr int kMonitorEscIntervalMs = 100;

// The timers a run needs; each tick calls the run back.
class AcquisitionTimers
{
public:
    virtual ~AcquisitionTimers() = default;
    virtual void start(AcquisitionTimer timer, int intervalMs) = 0;
    virtual void stop(AcquisitionTimer timer) = 0;
    virtual bool isActive(AcquisitionTimer timer) const = 0;
};

// What the window shows of a run.
class AcquisitionDisplay
{
public:
    virtual ~AcquisitionDisplay() = default;
    // The settings, the start button of the trigger mode, OK, Reset and View Chart.
    virtual void enableSettings(bool enabled) = 0;
    // The progress display below the settings (the taller window) while sampling.
    virtual void showProgressArea(bool shown) = 0;
    // The bar (0..10000) and the number of the last point taken.
    virtual void showProgress(int barValue, qint64 pointCount) = 0;
    virtual void clearProgressText() = 0;
    virtual void showTriggerIndicator(bool shown) = 0;
    virtual bool isTriggerIndicatorShown() const = 0;
    // The stopwatch of an hh:mm:ss interval, "hh:mm:ss".
    virtual void showElapsedTime(const QString &text) = 0;
    // View Chart is shown when the chart file exists.
    virtual void updateViewChartButton() = 0;
};

// What a run is started with: the window's settings, latched when Start or Trigger is
// pressed. uChartInfo supplies the address, the number of parameters and of points.
struct RunSettings
{
    QString chartFile; // full path
    ChartSettings chart; // parameters, unit, hh:mm:ss text, trigger mode, event, ...
    QString intervalText; // the interval as entered for ms and s
    QString content; // the value a comparison event compares with
};

// The stopwatch of the hh:mm:ss interval; it belongs to the library, so its day count
// runs on from one acquisition window to the next.
struct Stopwatch
{
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int days = 0;
};
extern Stopwatch gStopwatch;

class AcquisitionRun
{
public:
    enum class State { Idle, WaitingForEvent, Sampling };
    // Results of the trigger tests.
    static constexpr int kEventOccurred = 0;
    static constexpr int kStatusNotMet = 1;
    static constexpr int kLinkFailed = 2;
    static constexpr int kEventNotOccurred = -1;

    AcquisitionRun(
        AcquisitionDisplay &display, AcquisitionTimers &timers, FreeSpaceQuery freeSpace);

    // Start: samples from the first tick of the acquisition timer on.
    void cmdStart(const RunSettings &settings);
    // Trigger: tests the event at each tick of the trigger timer, then samples.
    void cmdTrigger(const RunSettings &settings);
    // One sample (tmrAcquire).
    void acquireTick();
    // One trigger test (tmrEventTrigger).
    void eventTriggerTick();
    // The Esc poll (tmrMonitorEsc): a press ends the acquisition.
    void monitorEscTick(bool escPressed);
    // The window goes while the run is on: the timers stop and the pointer comes back;
    // the run does not end, so no chart file is written (a point stream file stays).
    void abandon();

    State state() const { return m_state; }
    qint64 pointCount() const { return m_pointCount; }
    qint64 numberOfPoints() const { return m_numberOfPoints; }
    bool isStreaming() const { return m_streaming; }
    QString streamFile() const { return m_streamFile; }
    int timerInterval() const;
    const RunSettings &settings() const { return m_settings; }

    // The trigger test of the selected event, with the result codes above.
    int testEvent();

private:
    void latch(const RunSettings &settings);
    void StartSampling();
    void EndAcquisition();
    void escape();
    bool ElapsedTimehasReached();
    void ResetStopwatch();
    void StreamPoint();
    void takePoint(ChartPoint &point);
    void readParameters(ChartPoint &point);
    QString readValue(int parameter, bool &failed);
    // After the end of a run: one box when reads failed, how many of how many.
    void tellFailedReads();
    int TestStatusEvent(const QString &status);
    int TestDigitalInputEvent(int input, int state);
    int TestParameterEvent(int comparison);
    void WriteChartFile();
    void endTimes();
    // Runs `box` with the timers stopped, and starts again those that ran when the run
    // is still on afterwards.
    template <typename Box> void withTimersStopped(Box box);

    AcquisitionDisplay &m_display;
    AcquisitionTimers &m_timers;
    FreeSpaceQuery m_freeSpace;
    RunSettings m_settings;
    State m_state = State::Idle;
    int m_address = 0;
    qint64 m_pointCount = 0;
    qint64 m_numberOfPoints = 0;
    bool m_streaming = false;
    qint64 m_reads = 0; // the parameter reads of the run's points
    qint64 m_failedReads = 0; // those that gave no value
    std::vector<ChartPoint> m_points; // N in memory, one while streaming
    QString m_streamFile;
};
