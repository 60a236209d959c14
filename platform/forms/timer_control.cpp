/*
 * Wraps a QTimer whose running state is worked out again from Enabled and Interval after each
 * change. Each setter and ReadProperties store their value and then call restart, which stops the
 * timer and starts it at effectiveInterval when that is non-zero. Each timeout is re-raised as the
 * Timer signal.
 */
#include "platform/forms/timer_control.h"

#include "platform/control_error.h"

#include <algorithm>

TimerControl::TimerControl(QWidget *parent)
    : FormWidget<QWidget>(parent)
{
    // Goes to QWidget directly, because this class's own setVisible does nothing.
    QWidget::setVisible(false);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &TimerControl::Timer);
}

void TimerControl::setEnabled(bool enabled)
{
    m_enabled = enabled;
    restart();
}

void TimerControl::setInterval(int milliseconds)
{
    if (milliseconds < 0) {
        throw ControlError(380, QStringLiteral("Invalid property value"));
    }
    m_interval = milliseconds;
    restart();
}

int TimerControl::effectiveInterval() const
{
    if (!m_enabled || m_interval == 0) {
        return 0;
    }
    // Interval 1 runs at 16 ms; Interval 50 runs at 50 ms.
    return std::max(m_interval, SystemTickMilliseconds);
}

void TimerControl::restart()
{
    m_timer.stop();
    // Stopping first is what halts the timer when the interval becomes 0 or Enabled goes false.
    if (const int interval = effectiveInterval()) {
        m_timer.start(interval);
    }
}

void TimerControl::ReadProperties(const PropertyBag &bag)
{
    m_enabled = bag.ReadProperty(QStringLiteral("Enabled"), true).toBool();
    // A negative stored Interval is read as 0 rather than throwing as setInterval does.
    m_interval = std::max(0, bag.ReadProperty(QStringLiteral("Interval"), 0).toInt());
    restart();
}

void TimerControl::WriteProperties(PropertyBag &bag) const
{
    bag.WriteProperty(QStringLiteral("Enabled"), m_enabled, true);
    bag.WriteProperty(QStringLiteral("Interval"), m_interval, 0);
}
