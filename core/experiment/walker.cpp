/*
 * Moves the walker leftwards across the audio panel from its parking place, past the listener,
 * through a staged pause and then off the left edge, and then sets the delay before the next walk.
 * It is driven by the host's step timer and pause timer, each killed on entry and set again only
 * when the next step is due. m_arrived, m_pauseStage (-1 when not pausing) and the frame counters
 * hold the progress of a walk. The shared Walk_Busy flag marks a walk as being under way.
 */
#include "core/experiment/walker.h"

#include "common/program_state.h"
#include "common/sounds.h"
#include "core/experiment/experiment_view.h"
#include "core/experiment/run_figures.h"
#include "core/experiment/stimulus_timers.h"
#include "platform/random.h"
#include "platform/timers/timer_host.h"

#include <iterator>

Walker::Walker(ExperimentView &view, TimerHost &timers)
    : m_view(view)
    , m_timers(timers)
{}

bool Walker::isWalking() const
{
    // A walk counts as busy through any of three things: a pending step, a pause stage, or
    // Walk_Busy, which stays set between the steps of a walk.
    return m_timers.isPending(Walker_Step_Timer) || m_pauseStage >= 0 || Walk_Busy;
}

void Walker::start()
{
    if (isWalking()) {
        return;
    }
    m_timers.setTimer(Walker_Step_Timer, Walker_Step_Milliseconds);
}

void Walker::Timer1_Timer()
{
    // A step is never re-entered: the timer is off until the step asks for the next one.
    m_timers.killTimer(Walker_Step_Timer);
    Walk_Busy = true;
    // The check is skipped when no callback has been set. The walk stops with no step timer set,
    // so it stays where it is.
    if (m_listenerArmed && m_listenerArmed()) {
        // The cue is on: this walk is abandoned where it stands until the next delay.
        Walk_Busy = false;
        return;
    }
    if (m_arrived) {
        frameStep();
        stepLeft();
        // The walk ends only once the left edge has passed minus the width, that is, when the
        // whole walker is beyond the panel's left side.
        if (m_view.walkerLeft() < -m_view.walkerWidth()) {
            endWalk();
        } else {
            m_timers.setTimer(Walker_Step_Timer, Walker_Step_Milliseconds);
        }
        return;
    }
    // The walker is still approaching while its right edge is at or right of the listener's left
    // edge. Each step moves it by width / 25: a width of 1000 gives 40 per step, so it covers its
    // own width in 25 steps of about 16 ms.
    if (m_view.walkerLeft() + m_view.walkerWidth() >= m_view.listenerLeft()) {
        if (m_frameCount == 0) {
            m_view.setWalkerAction(4);
        }
        frameStep();
        // Compared exactly: the first step of a walk starts from the parking place as stored.
        if (m_view.walkerLeft() == m_view.walkerParking()) {
            Play_Sound(4, false);
        }
        stepLeft();
        m_timers.setTimer(Walker_Step_Timer, Walker_Step_Milliseconds);
        return;
    }
    // Arrival: it turns towards the listener in eight quick frames, then holds the pause.
    m_view.setWalkerAction(4);
    for (int i = 0; i < 8; ++i) {
        m_view.setWalkerAction(3);
    }
    m_pauseStage = 0;
    m_timers.setTimer(Walker_Pause_Timer, PauseMilliseconds[0]);
}

void Walker::pauseStep()
{
    m_timers.killTimer(Walker_Pause_Timer);
    // A pause timer that fires after park or reset finds the stage at -1 and does nothing.
    if (m_pauseStage < 0) {
        return;
    }
    m_view.setWalkerAction(3);
    ++m_pauseStage;
    if (m_pauseStage < int(std::size(PauseMilliseconds))) {
        m_timers.setTimer(Walker_Pause_Timer, PauseMilliseconds[m_pauseStage]);
        return;
    }
    // After the last stage the pause ends and the step timer starts again with m_arrived set, so
    // the next steps walk it off to the left.
    m_view.setWalkerAction(3);
    m_pauseStage = -1;
    m_arrived = true;
    m_timers.setTimer(Walker_Step_Timer, Walker_Step_Milliseconds);
}

void Walker::park()
{
    // Unlike endWalk, no delay timer is set, so no later walk starts from here.
    m_timers.killTimer(Walker_Step_Timer);
    m_timers.killTimer(Walker_Pause_Timer);
    reset();
    m_view.setWalkerAction(0);
    Walk_Busy = false;
}

void Walker::frameStep()
{
    // Only every third tick changes the frame. Ticks 3, 6, 9 and 12 show action 3 (count 1 to 4),
    // tick 15 shows action 4 and resets the count, and the cycle repeats.
    ++m_frameTick;
    if (m_frameTick % 3 != 0) {
        return;
    }
    if (m_frameCount > 3) {
        m_view.setWalkerAction(4);
        m_frameCount = 0;
    } else {
        ++m_frameCount;
        m_view.setWalkerAction(3);
    }
}

void Walker::stepLeft()
{
    const float left = m_view.walkerLeft() - m_view.walkerWidth() / 25.0f;
    m_view.setWalkerLeft(left);
}

void Walker::endWalk()
{
    reset();
    m_view.setWalkerAction(0);
    m_view.setWalkerAction(4);
    // randomWhole(4, 6, r) gives 4 ... 9, so the next walk is set to start 4000 to 9000 ms later.
    m_timers.setTimer(Walker_Delay_Timer, randomWhole(4, 6, randomUnit()) * 1000);
    Walk_Busy = false;
    // The callback runs after the flags and timers are cleared, so it already sees isWalking()
    // false.
    if (m_walkEnded) {
        m_walkEnded();
    }
}

void Walker::reset()
{
    m_arrived = false;
    m_pauseStage = -1;
    // Each walk starts from the parking place, which is P5's width, at or past the panel's right
    // side.
    m_view.setWalkerLeft(m_view.walkerParking());
    m_frameTick = 0;
    m_frameCount = 0;
}
