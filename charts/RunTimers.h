#pragma once

#include "AcquisitionRun.h"

#include <QObject>
#include <QTimer>
#include <array>
#include <chrono>

// The three timers of an acquisition window, driving a run: tmrMonitorEsc (100 ms, asks
// platform/EscapeKey), tmrEventTrigger and tmrAcquire (the sampling interval, precise,
// so a 200 ms interval stays within a few milliseconds). A tick never runs inside
// another: the run stops the timers before it shows a box.
//
// The first tick comes one interval after the start, each next one at least one interval
// after the tick before: a tick that came late (the thread was busy) or ran longer than
// the interval delays the next one, which never makes up for it by coming early.
//
//   RunTimers timers;
//   AcquisitionRun run(display, timers, freeDiskBytes);
//   timers.drive(&run);
class RunTimers : public QObject, public AcquisitionTimers
{
    Q_OBJECT
public:
    explicit RunTimers(QObject *parent = nullptr);

    void drive(AcquisitionRun *run) { m_run = run; }
    void stopAll();

    void start(AcquisitionTimer timer, int intervalMs) override;
    void stop(AcquisitionTimer timer) override;
    // Running from start to stop, also while one of its ticks runs.
    bool isActive(AcquisitionTimer timer) const override;

    // Each waits for one tick at a time; its interval is the wait for the next.
    QTimer *timer(AcquisitionTimer which) const;

private:
    using Clock = std::chrono::steady_clock;
    struct Beat
    {
        bool running = false;
        unsigned starts = 0; // tells a tick whether it started its own timer again
        std::chrono::milliseconds interval{0};
    };

    Beat &beat(AcquisitionTimer which) { return m_beats[std::size_t(which)]; }
    template <typename Tick> void tick(AcquisitionTimer which, Tick run);

    QTimer *m_tmrMonitorEsc;
    QTimer *m_tmrEventTrigger;
    QTimer *m_tmrAcquire;
    std::array<Beat, 3> m_beats;
    AcquisitionRun *m_run = nullptr;
};
