#include "RunTimers.h"

#include "platform/EscapeKey.h"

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
    connect(m_tmrMonitorEsc, &QTimer::timeout, this, [this] {
        if (m_run)
            m_run->monitorEscTick(platform::EscapeKey::wasPressed());
    });
    connect(m_tmrEventTrigger, &QTimer::timeout, this, [this] {
        if (m_run)
            m_run->eventTriggerTick();
    });
    connect(m_tmrAcquire, &QTimer::timeout, this, [this] {
        if (m_run)
            m_run->acquireTick();
    });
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
    timer(which)->start(intervalMs);
}

void RunTimers::stop(AcquisitionTimer which)
{
    timer(which)->stop();
}

bool RunTimers::isActive(AcquisitionTimer which) const
{
    return timer(which)->isActive();
}

void RunTimers::stopAll()
{
    m_tmrMonitorEsc->stop();
    m_tmrEventTrigger->stop();
    m_tmrAcquire->stop();
}
