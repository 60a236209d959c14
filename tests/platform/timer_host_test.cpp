/*
 * Checks the timer hosts, which call a callback with a timer id. FakeTimerHost runs on a clock
 * that moves only through advance(), so due times and firing order can be checked exactly.
 * QtTimerHost fires on the Qt event loop and is checked for repeating, for a kill from inside its
 * own callback, and for a reset by a second setTimer.
 */
#include "platform/timers/fake_timer_host.h"
#include "platform/timers/timer_host.h"
#include "tests/support/wait_until.h"

#include <QTest>

#include <gtest/gtest.h>

#include <vector>

TEST(FakeTimerHost, SettingAPendingIdReplacesItsWait)
{
    FakeTimerHost host;
    std::vector<int> fired;
    host.setCallback([&](int id) { fired.push_back(id); });
    host.setTimer(7, 1000);
    host.advance(600);
    // Setting id 7 again at 600 restarts its wait, so it falls due at 1600, not 1000.
    host.setTimer(7, 1000);
    host.advance(600);
    EXPECT_TRUE(fired.empty());
    host.advance(400);
    EXPECT_EQ(fired, std::vector<int>{7});
    host.killTimer(7);
    host.killTimer(8); // not pending: nothing happens
    host.advance(5000);
    EXPECT_EQ(fired, std::vector<int>{7});
}

TEST(FakeTimerHost, TimersFireInTheOrderTheyFallDueAndRepeatUntilKilled)
{
    FakeTimerHost host;
    std::vector<std::pair<int, std::int64_t>> fired;
    host.setCallback([&](int id) { fired.push_back({id, host.now()}); });
    host.setTimer(1, 300);
    host.setTimer(2, 200);
    host.setTimer(3, 5); // below the floor: 10 ms
    host.advance(30);
    host.killTimer(3);
    host.advance(600);
    const std::vector<std::pair<int, std::int64_t>> expected = {
        {3, 10}, {3, 20}, {3, 30}, {2, 200}, {1, 300}, {2, 400}, {1, 600}, {2, 600}};
    EXPECT_EQ(fired, expected);
}

TEST(QtTimerHost, FiresItsIdOnTheEventLoopUntilKilled)
{
    QtTimerHost host;
    int fired = 0;
    host.setCallback([&](int id) {
        EXPECT_EQ(id, 20482);
        ++fired;
        if (fired == 2) {
            host.killTimer(id); // killing itself inside its own call
        }
    });
    host.setTimer(20482, 10);
    EXPECT_TRUE(host.isPending(20482));
    ASSERT_TRUE(waitUntilEqual([&] { return fired; }, 2, "the calls of the timer"));
    EXPECT_FALSE(host.isPending(20482));
    host.setTimer(5, 10);
    // Setting a pending id twice still leaves one timer, which a single kill removes.
    host.setTimer(5, 10);
    host.killTimer(5);
    EXPECT_FALSE(host.isPending(5));
}
