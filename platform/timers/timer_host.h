#pragma once

#include <QBasicTimer>
#include <QObject>

#include <functional>
#include <map>

// Timers of one window, keyed by a numeric id, as the window's SetTimer and KillTimer give them:
// a timer fires every `milliseconds` until it is killed; setting an id that is pending replaces
// it (a whole new interval); killing an id that is not pending does nothing. Every timer calls
// the host's one callback with its id. The callback may set and kill any timer, its own too.
class TimerHost
{
public:
    using Callback = std::function<void(int id)>;

    // Intervals are never shorter than this (the window system's own floor).
    static constexpr int MinimumMilliseconds = 10;

    virtual ~TimerHost() = default;

    virtual void setTimer(int id, int milliseconds) = 0;
    virtual void killTimer(int id) = 0;
    virtual bool isPending(int id) const = 0;

    void setCallback(Callback callback) { m_callback = std::move(callback); }

protected:
    void fire(int id)
    {
        if (m_callback) {
            m_callback(id);
        }
    }
    static int clampInterval(int milliseconds)
    {
        return milliseconds < MinimumMilliseconds ? MinimumMilliseconds : milliseconds;
    }

private:
    Callback m_callback;
};

// The host on Qt's event loop. Timers are precise (to the millisecond), because the experiment
// measures from the moment a wait ends.
class QtTimerHost : public QObject, public TimerHost
{
public:
    explicit QtTimerHost(QObject *parent = nullptr);
    ~QtTimerHost() override;

    void setTimer(int id, int milliseconds) override;
    void killTimer(int id) override;
    bool isPending(int id) const override;

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    std::map<int, QBasicTimer> m_timers;
};
