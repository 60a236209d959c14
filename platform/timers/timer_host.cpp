/*
 * Runs window timers on Qt's event loop, one QBasicTimer per id; each timer event is matched back
 * to its id and passed to the callback.
 */
#include "platform/timers/timer_host.h"

#include <QTimerEvent>

QtTimerHost::QtTimerHost(QObject *parent)
    : QObject(parent)
{}

QtTimerHost::~QtTimerHost() = default;

void QtTimerHost::setTimer(int id, int milliseconds)
{
    // operator[] makes the entry on first use, and start() restarts a timer that is running, so a
    // pending id gets a whole new interval.
    m_timers[id].start(clampInterval(milliseconds), Qt::PreciseTimer, this);
}

void QtTimerHost::killTimer(int id)
{
    const auto it = m_timers.find(id);
    if (it != m_timers.end()) {
        it->second.stop();
        m_timers.erase(it);
    }
}

bool QtTimerHost::isPending(int id) const
{
    const auto it = m_timers.find(id);
    return it != m_timers.end() && it->second.isActive();
}

void QtTimerHost::timerEvent(QTimerEvent *event)
{
    for (const auto &[id, timer] : m_timers) {
        if (timer.timerId() == event->timerId()) {
            // The id is copied: the callback may kill this timer and erase its entry.
            const int firing = id;
            fire(firing);
            return;
        }
    }
    QObject::timerEvent(event);
}
