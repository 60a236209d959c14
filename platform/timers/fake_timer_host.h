#pragma once

#include "platform/timers/timer_host.h"

#include <cstdint>
#include <map>
#include <vector>

// A timer host for tests, on a clock of its own that only advance() moves. Timers fire in the
// order they fall due (ties in the order they were set), each at its own moment.
class FakeTimerHost : public TimerHost
{
public:
    void setTimer(int id, int milliseconds) override
    {
        const int interval = clampInterval(milliseconds);
        m_timers[id] = {m_now + interval, interval, m_sequence++};
        m_setLog.push_back({id, interval});
    }
    void killTimer(int id) override { m_timers.erase(id); }
    bool isPending(int id) const override { return m_timers.count(id) != 0; }

    struct Set
    {
        int id = 0;
        int milliseconds = 0;
    };

    std::int64_t now() const { return m_now; }
    // The interval the pending timer `id` was set to; 0 when it is not pending.
    int interval(int id) const
    {
        const auto it = m_timers.find(id);
        return it == m_timers.end() ? 0 : it->second.interval;
    }
    // Milliseconds until `id` fires; -1 when it is not pending.
    std::int64_t remaining(int id) const
    {
        const auto it = m_timers.find(id);
        return it == m_timers.end() ? -1 : it->second.due - m_now;
    }
    std::vector<int> pendingIds() const
    {
        std::vector<int> ids;
        for (const auto &[id, timer] : m_timers) {
            ids.push_back(id);
        }
        return ids;
    }
    // Every setTimer call so far, in order.
    const std::vector<Set> &setLog() const { return m_setLog; }
    void clearLog() { m_setLog.clear(); }

    // Moves the clock on by `milliseconds`, firing every timer that falls due on the way.
    void advance(std::int64_t milliseconds)
    {
        const std::int64_t end = m_now + milliseconds;
        while (true) {
            auto next = m_timers.end();
            for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
                if (it->second.due <= end &&
                    (next == m_timers.end() || it->second.due < next->second.due ||
                     (it->second.due == next->second.due &&
                      it->second.sequence < next->second.sequence))) {
                    next = it;
                }
            }
            if (next == m_timers.end()) {
                break;
            }
            m_now = next->second.due;
            const int id = next->first;
            // A window timer keeps firing until it is killed.
            next->second.due += next->second.interval;
            next->second.sequence = m_sequence++;
            fire(id);
        }
        m_now = end;
    }
    // Moves the clock to the moment `id` falls due and fires everything due until then. Does
    // nothing when `id` is not pending.
    void fireNext(int id)
    {
        const std::int64_t wait = remaining(id);
        if (wait >= 0) {
            advance(wait);
        }
    }

private:
    struct Timer
    {
        std::int64_t due = 0;
        int interval = 0;
        std::int64_t sequence = 0;
    };
    std::int64_t m_now = 0;
    std::int64_t m_sequence = 0;
    std::map<int, Timer> m_timers;
    std::vector<Set> m_setLog;
};
