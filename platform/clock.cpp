/*
 * Routes counter reads to the clock a ScopedClock installed, or else to steady_clock nanoseconds.
 * Each ScopedClock restores the clock it replaced, so nested ones must end innermost first.
 */
#include "platform/clock.h"

#include <chrono>

namespace {
Clock *installedClock = nullptr;
}

std::int64_t counterNow()
{
    if (installedClock) {
        return installedClock->now();
    }
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::int64_t counterFrequency()
{
    return installedClock ? installedClock->frequency() : CounterFrequency;
}

ScopedClock::ScopedClock(Clock &clock)
    : m_previous(installedClock)
{
    installedClock = &clock;
}

ScopedClock::~ScopedClock()
{
    installedClock = m_previous;
}
