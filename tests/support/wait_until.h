#pragma once

// Waiting in a test for what the event loop brings: a pointer's move, a timer, a deferred
// delete. Every wait here fails the test when it runs out. (Qt Test's own waiting macros do not: in
// a GoogleTest test one that times out only returns from the test, which then passes.)

#include <gtest/gtest.h>

#include <QTest>

#include <string_view>

// How long a wait lasts before it fails, as long as Qt Test's own waits.
constexpr int WaitTimeoutMs = 5000;

// Runs the event loop until `condition()` holds. The result fails, naming `what` was awaited,
// when it still does not hold after `timeoutMs`; use it as ASSERT_TRUE(waitUntil(...)), or
// EXPECT_TRUE where the test can go on without it.
template<typename Condition>
[[nodiscard]] ::testing::AssertionResult waitUntil(Condition condition, std::string_view what,
                                                   int timeoutMs = WaitTimeoutMs)
{
    if (QTest::qWaitFor(condition, timeoutMs)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "waited " << timeoutMs << " ms in vain for " << what;
}

// Runs the event loop until `actual()` equals `expected`; a failure says what `what` was
// at the end of the wait.
template<typename Actual, typename Expected>
[[nodiscard]] ::testing::AssertionResult waitUntilEqual(Actual actual, const Expected &expected,
                                                        std::string_view what,
                                                        int timeoutMs = WaitTimeoutMs)
{
    if (QTest::qWaitFor([&] { return actual() == expected; }, timeoutMs)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << what << " is " << ::testing::PrintToString(actual()) << ", not "
           << ::testing::PrintToString(expected) << ", after a wait of " << timeoutMs << " ms";
}
