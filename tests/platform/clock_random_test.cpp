/*
 * Checks the clock and random helpers: the steady counter ticks in nanoseconds and never runs
 * backwards between two readings, and a FakeClock or ScriptedRandom stands in only while its
 * ScopedClock or ScopedRandom lives. unitFromBits turns 64 random bits into a value in [0, 1),
 * using only the top 53 bits.
 */
#include "platform/clock.h"
#include "platform/random.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(Clock, SteadyCounterRunsInNanoseconds)
{
    EXPECT_EQ(counterFrequency(), 1'000'000'000);
    const std::int64_t first = counterNow();
    const std::int64_t second = counterNow();
    EXPECT_LE(first, second);
}

TEST(Clock, FakeClockIsInstalledAndRemoved)
{
    // Each reading returns the next value and then adds the step: 1000, then 1010; setNext
    // replaces the next value.
    FakeClock fake(1000, 10);
    {
        ScopedClock install(fake);
        EXPECT_EQ(counterNow(), 1000);
        EXPECT_EQ(counterNow(), 1010);
        fake.setNext(5);
        EXPECT_EQ(counterNow(), 5);
        EXPECT_EQ(fake.readings(), 3);
    }
    // Once the scope ends, readings go to the steady counter again, so the fake's count stays at
    // 3.
    EXPECT_GT(counterNow(), 1'000'000) << "steady clock back in place";
    EXPECT_EQ(fake.readings(), 3);
}

TEST(Random, UnitValueStaysBelowOne)
{
    const struct
    {
        const char *name;
        unsigned long long bits;
        double expected;
    } rows[] = {
        {"all bits clear", 0ull, 0.0},
        {"all bits set", std::numeric_limits<unsigned long long>::max(), 1.0 - 0x1.0p-53},
        {"top bit only", 1ull << 63, 0.5},
        {"low eleven bits ignored", 0x7FFull, 0.0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(unitFromBits(row.bits), row.expected);
    }
    // The largest value still picks the last of five animals, never a sixth.
    const double largest = unitFromBits(std::numeric_limits<unsigned long long>::max());
    // 5 times (1 - 2^-53) rounds to just under 5, so int() gives 4 and the pick is 5.
    EXPECT_EQ(int(5 * largest + 1), 5);
}

TEST(Random, GeneratorDrawsVaryInsideTheUnitInterval)
{
    double low = 1.0;
    double high = 0.0;
    for (int i = 0; i < 1000; ++i) {
        const double r = randomUnit();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
        low = std::min(low, r);
        high = std::max(high, r);
    }
    EXPECT_LT(low, 0.1);
    EXPECT_GT(high, 0.9);
}

TEST(Random, ScriptedValuesComeInOrder)
{
    ScriptedRandom script;
    script.push(0.25);
    script.push(0.999);
    {
        ScopedRandom install(script);
        EXPECT_EQ(randomUnit(), 0.25);
        EXPECT_EQ(randomUnit(), 0.999);
        // Once the script runs out, a draw gives 0.0, and it still counts toward drawn().
        EXPECT_EQ(randomUnit(), 0.0);
    }
    EXPECT_EQ(script.drawn(), 3);
}

} // namespace
