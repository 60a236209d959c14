#pragma once

#include <functional>

class ExperimentView;
class TimerHost;

// The walking animal of the audio panel. A walk is a chain of timed steps on the window's
// timers, never a wait: a step every system tick across the panel, a frame on every third
// step, a pause in front of the listening animal (itself a chain of timed frames), then the
// walk off the panel's left edge, after which the next walk is due in 4 to 9 s. Walk_Busy is
// True from the first step until the walker has left (or was parked).
class Walker
{
public:
    Walker(ExperimentView &view, TimerHost &timers);

    // Asked at each step: a walk is abandoned while the audio cue is on.
    void setListenerArmed(std::function<bool()> armed) { m_listenerArmed = std::move(armed); }
    // Called once each time a walk ends by itself (the walker has left the panel).
    void setWalkEnded(std::function<void()> ended) { m_walkEnded = std::move(ended); }

    // The delay before a walk is over: the steps begin. Ignored while a walk is on (a second
    // chain of steps would run the walker at twice the pace).
    void start();
    // One step (the 1 ms timer's tick).
    void Timer1_Timer();
    // The next frame of the arrival pause.
    void pauseStep();
    // Ends a walk at once: no step or pause is left pending, the walker stands still at its
    // parking place and Walk_Busy is False. No next walk is set.
    void park();

    bool isWalking() const;
    int Walker_Frame_Tick() const { return m_frameTick; }
    int Walker_Frame_Count() const { return m_frameCount; }
    bool Walker_Arrived() const { return m_arrived; }

    // The arrival pause: frame 9 held 50 ms, 10 for 100 ms, 11 for 2 s, 12 for 100 ms, then
    // frames 13 and 14 and the walk off.
    static constexpr int PauseMilliseconds[] = {50, 100, 2000, 100};

private:
    void frameStep();
    void stepLeft();
    void endWalk();
    void reset();

    ExperimentView &m_view;
    TimerHost &m_timers;
    std::function<bool()> m_listenerArmed;
    std::function<void()> m_walkEnded;
    int m_frameTick = 0;
    int m_frameCount = 0;
    bool m_arrived = false;
    int m_pauseStage = -1; // -1: no pause under way
};
