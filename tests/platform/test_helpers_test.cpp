// The helpers every test leans on must themselves be able to fail: a wait that runs out and a
// failure inside an unprivileged child both fail the running test.
#include "tests/support/unprivileged.h"
#include "tests/support/wait_until.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QTimer>

#include <unistd.h>

TEST(WaitUntil, FailsSayingWhatItAwaitedWhenTheTimeRunsOut)
{
    const ::testing::AssertionResult never =
        waitUntil([] { return false; }, "a thing that never comes", 50);
    EXPECT_FALSE(never);
    EXPECT_STREQ(never.message(), "waited 50 ms in vain for a thing that never comes");

    int value = 0;
    QTimer::singleShot(20, [&] { value = 3; });
    EXPECT_TRUE(waitUntilEqual([&] { return value; }, 3, "the value"));
    const ::testing::AssertionResult stale =
        waitUntilEqual([&] { return value; }, 4, "the value", 50);
    EXPECT_FALSE(stale);
    EXPECT_STREQ(stale.message(), "the value is 3, not 4, after a wait of 50 ms");
}

TEST(RunUnprivileged, RunsAsAnOrdinaryUserAndReportsItsFailuresHere)
{
    std::optional<std::string> skipped;
    EXPECT_NONFATAL_FAILURE(skipped = runUnprivileged([] { ADD_FAILURE() << "in the child"; }),
                            "in the child");
    if (skipped) {
        GTEST_SKIP() << *skipped;
    }
    const uid_t user = unprivilegedUser();
    EXPECT_NE(user, 0u);
    EXPECT_FALSE(runUnprivileged([user] {
        EXPECT_EQ(::geteuid(), user);
        EXPECT_EQ(::getuid(), user);
    }));
    EXPECT_NE(anotherUser(), user);
    EXPECT_NE(anotherUser(), 0u);
}
