#include "RunTimers.h"

#include "platform/EscapeKey.h"

#include <QPointer>
#include <algorithm>

RunTimers::RunTimers(QObject *parent)
    : QObject(parent)
    , m_tmrMonitorEsc(new QTimer(this))
    , m_tmrEventTrigger(new QTimer(this))
    , m_tmrAcquire(new QTimer(this))
{
    m_tmrMonitorEsc->setObjectName(QStringLiteral("tmrMonitorEsc"));
    m_tmrEventTrigger->setObjectName(QStringLiteral("tmrEventTrigger"));
    m_tmrAcquire->setObjectName(QStringLiteral("tmrAcquire"));
    m_tmrMonitorEsc->setInterval(kMonitorEscIntervalMs);
    // The sampling interval is the point of the run: a coarse timer may fire 5 % late.
    m_tmrEventTrigger->setTimerType(Qt::PreciseTimer);
    m_tmrAcquire->setTimerType(Qt::PreciseTimer);
    for (QTimer *timer : {m_tmrMonitorEsc, m_tmrEventTrigger, m_tmrAcquire})
        timer->setSingleShot(true); // each tick sets the wait for the next
    connect(m_tmrMonitorEsc, &QTimer::timeout, this, [this] {
        tick(AcquisitionTimer::MonitorEsc,
            [this] { m_run->monitorEscTick(platform::EscapeKey::wasPressed()); });
    });
    connect(m_tmrEventTrigger, &QTimer::timeout, this,
        [this] { tick(AcquisitionTimer::EventTrigger, [this] { m_run->eventTriggerTick(); }); });
    connect(m_tmrAcquire, &QTimer::timeout, this,
        [this] { tick(AcquisitionTimer::Acquire, [this] { m_run->acquireTick(); }); });
}

template <typename Tick> void RunTimers::tick(AcquisitionTimer which, Tick run)
{
    const Clock::time_point began = Clock::now();
    const unsigned starts = beat(which).starts;
    const QPointer<RunTimers> alive(this);
    if (m_run)
        run();
    // A tick that stopped its timer, or started it afresh, has decided about the next one.
    if (!alive || !beat(which).running || beat(which).starts != starts)
        return;
    // The next tick is due one interval after this one came: on time, that is one interval
    // after this one was due; late, the late tick keeps its interval all the same.
    const auto wait
        = std::chrono::ceil<std::chrono::milliseconds>(began + beat(which).interval - Clock::now());
    timer(which)->start(std::max(wait, std::chrono::milliseconds(0)));
}

QTimer *RunTimers::timer(AcquisitionTimer which) const
{
    switch (which) {
    case AcquisitionTimer::MonitorEsc:
        return m_tmrMonitorEsc;
    case AcquisitionTimer::EventTrigger:
        return m_tmrEventTrigger;
    case AcquisitionTimer::Acquire:
        break;
    }
    return m_tmrAcquire;
}

void RunTimers::start(AcquisitionTimer which, int intervalMs)
{
    Beat &started = beat(which);
    started.running = true;
    ++started.starts;
    started.interval = std::chrono::milliseconds(intervalMs);
    timer(which)->start(intervalMs);
}

void RunTimers::stop(AcquisitionTimer which)
{
    beat(which).running = false;
    timer(which)->stop();
}

bool RunTimers::isActive(AcquisitionTimer which) const
{
    return m_beats[std::size_t(which)].running;
}

void RunTimers::stopAll()
{
    for (AcquisitionTimer which :
        {AcquisitionTimer::MonitorEsc, AcquisitionTimer::EventTrigger, AcquisitionTimer::Acquire})
        stop(which);
}
