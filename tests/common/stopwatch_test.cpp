/*
 * Tests the stopwatch handles against a FakeClock installed for the test's scope: setNext fixes
 * the next reading, setStep how far each later reading advances, and readings() counts them.
 * Starting a watch takes two readings to measure what a reading costs and a third as the start;
 * elapsed time is a later reading minus the start minus that cost, with 1,000,000,000 counts
 * making one second.
 */
#include "common/stopwatch.h"
#include "platform/clock.h"

#include <gtest/gtest.h>

namespace {

TEST(StopWatch, ElapsedSubtractsTheReadingCostExactly)
{
    FakeClock clock;
    ScopedClock install(clock);
    const std::int32_t watch = New_StopWatch();
    clock.setNext(1000);
    clock.setStep(10); // start reads 1000 and 1010 (cost 10), then starts at 1020
    EXPECT_EQ(Start_StopWatch(watch), 1);
    EXPECT_EQ(clock.readings(), 3);
    clock.setNext(1'000'001'030);
    // 1,000,001,030 − 1020 − 10 = 1,000,000,000 counts, one second.
    EXPECT_FLOAT_EQ(Get_Elapsed(watch), 1.0f);
    clock.setNext(1020 + 10 + 345'670'000);
    EXPECT_FLOAT_EQ(Get_Elapsed(watch), 0.34567f);
}

TEST(StopWatch, ReadingTakesTheCounterBeforeAnythingElse)
{
    FakeClock clock;
    ScopedClock install(clock);
    const std::int32_t watch = New_StopWatch();
    clock.setNext(0);
    clock.setStep(0);
    Start_StopWatch(watch);
    const int before = clock.readings();
    clock.setNext(500'000'000);
    // If Get_Elapsed read the clock twice, either the result or the reading count would show it.
    clock.setStep(1'000'000'000); // a second reading would be a second later
    EXPECT_FLOAT_EQ(Get_Elapsed(watch), 0.5f);
    EXPECT_EQ(clock.readings(), before + 1);
}

TEST(StopWatch, InvalidHandlesAndUnstartedWatches)
{
    FakeClock clock(0, 1000);
    ScopedClock install(clock);
    const std::int32_t watch = New_StopWatch();
    // A valid but unstarted watch reads 0, while bad handles give 0 from Start_StopWatch and −1
    // from Get_Elapsed.
    EXPECT_EQ(Get_Elapsed(watch), 0.0f) << "created, never started";
    const struct
    {
        const char *name;
        std::int32_t handle;
    } rows[] = {{"zero", 0}, {"negative", -1}, {"one past the last", watch + 1}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Start_StopWatch(row.handle), 0);
        EXPECT_EQ(Get_Elapsed(row.handle), -1.0f);
    }
}

TEST(StopWatch, ReadingsDoNotStopItAndARestartBeginsAgain)
{
    FakeClock clock;
    ScopedClock install(clock);
    const std::int32_t first = New_StopWatch();
    const std::int32_t second = New_StopWatch();
    EXPECT_EQ(second, first + 1);
    clock.setNext(0);
    clock.setStep(100); // cost of a reading: 100
    Start_StopWatch(first);
    clock.setStep(0);
    clock.setNext(2'000'000'200);
    const float one = Get_Elapsed(first);
    clock.setNext(3'000'000'200);
    const float two = Get_Elapsed(first);
    EXPECT_FLOAT_EQ(one, 2.0f);
    EXPECT_FLOAT_EQ(two, 3.0f);

    // Restarting measures a new reading cost, shared by every watch.
    clock.setNext(5'000'000'000);
    clock.setStep(40);
    // Readings 5,000,000,000 and 5,000,000,040 give a cost of 40 and a start of 5,000,000,080, so
    // a reading 40 after that start is exactly zero.
    Start_StopWatch(first);
    clock.setStep(0);
    clock.setNext(5'000'000'080 + 40);
    EXPECT_FLOAT_EQ(Get_Elapsed(first), 0.0f);
    EXPECT_EQ(Get_Elapsed(second), 0.0f) << "the other watch was never started";
}

TEST(StopWatch, RealClockReadingsGrow)
{
    const std::int32_t watch = New_StopWatch();
    Start_StopWatch(watch);
    const float first = Get_Elapsed(watch);
    float later = Get_Elapsed(watch);
    // Spins until the real clock has moved past the first reading.
    while (later <= first) {
        later = Get_Elapsed(watch);
    }
    EXPECT_GT(later, first);
    EXPECT_LT(later, 1.0f);
}

} // namespace
