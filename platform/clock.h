#pragma once

#include <cstdint>

// The high-resolution counter that reaction times are measured with: nanoseconds of
// std::chrono::steady_clock, so its frequency is 1,000,000,000 counts per second. Tests install
// a FakeClock with ScopedClock.

inline constexpr std::int64_t CounterFrequency = 1'000'000'000;

class Clock
{
public:
    virtual ~Clock() = default;
    virtual std::int64_t now() = 0;
    virtual std::int64_t frequency() { return CounterFrequency; }
};

// The current counter reading of the installed clock (the steady clock by default).
std::int64_t counterNow();
// Counts per second of the installed clock.
std::int64_t counterFrequency();

// A clock for tests: each reading returns the next scripted value, or the last value plus
// `step` once the script has run out.
class FakeClock : public Clock
{
public:
    explicit FakeClock(std::int64_t start = 0, std::int64_t step = 0)
        : m_next(start)
        , m_step(step)
    {}

    void setNext(std::int64_t value) { m_next = value; }
    void setStep(std::int64_t step) { m_step = step; }
    int readings() const { return m_readings; }

    std::int64_t now() override
    {
        ++m_readings;
        const std::int64_t value = m_next;
        m_next += m_step;
        return value;
    }

private:
    std::int64_t m_next;
    std::int64_t m_step;
    int m_readings = 0;
};

// Installs `clock` for its lifetime and puts the previous one back afterwards.
class ScopedClock
{
public:
    explicit ScopedClock(Clock &clock);
    ~ScopedClock();
    ScopedClock(const ScopedClock &) = delete;
    ScopedClock &operator=(const ScopedClock &) = delete;

private:
    Clock *m_previous;
};
