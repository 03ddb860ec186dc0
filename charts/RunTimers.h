#pragma once

#include "AcquisitionRun.h"

#include <QObject>
#include <QTimer>

// The three timers of an acquisition window, driving a run: tmrMonitorEsc (100 ms, asks
// platform/EscapeKey), tmrEventTrigger and tmrAcquire (the sampling interval, precise,
// so a 200 ms interval stays within a few milliseconds). A tick never runs inside
// another: the run stops the timers before it shows a box.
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
    bool isActive(AcquisitionTimer timer) const override;

    QTimer *timer(AcquisitionTimer which) const;

private:
    QTimer *m_tmrMonitorEsc;
    QTimer *m_tmrEventTrigger;
    QTimer *m_tmrAcquire;
    AcquisitionRun *m_run = nullptr;
};
