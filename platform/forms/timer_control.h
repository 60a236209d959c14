#pragma once

#include "platform/forms/form_control.h"

#include <QTimer>
#include <QWidget>

// A timer control ("Timer" in form files): raises Timer every Interval milliseconds while Enabled
// and Interval > 0. It has no look and is never shown. Intervals below one system tick run at the
// tick (16 ms): a form asking for 1 ms got about 16 ms on the system the program was made for, and
// its animations are paced by that.
class TimerControl : public FormWidget<QWidget>
{
    Q_OBJECT
public:
    static constexpr int SystemTickMilliseconds = 16;

    explicit TimerControl(QWidget *parent = nullptr);

    bool Enabled() const { return m_enabled; }
    // Enabling (again) starts a whole new interval. (This hides QWidget::setEnabled: a timer
    // has no input to enable.)
    void setEnabled(bool enabled);
    int Interval() const { return m_interval; }
    // 0 stops the timer; a negative value throws ControlError(380). A new value starts a whole
    // new interval.
    void setInterval(int milliseconds);
    // The interval the timer really runs at; 0 while it does not run.
    int effectiveInterval() const;
    bool isRunning() const { return m_timer.isActive(); }

    void ReadProperties(const PropertyBag &bag) override;
    void WriteProperties(PropertyBag &bag) const override;
    bool isLightweight() const override { return true; }
    void setVisible(bool) override {}

signals:
    void Timer();

private:
    void restart();

    QTimer m_timer;
    bool m_enabled = true;
    int m_interval = 0;
};
