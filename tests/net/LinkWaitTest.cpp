/*
 * Runs WaitUntil on the real clock: a 30 ms timer must end a 10 s wait well inside 5 s, so events
 * run during the wait, and a false condition fails only after 0.1 s.
 */
#include <gtest/gtest.h>

#include <QTimer>

#include "net/LinkWait.h"
#include "platform/Clock.h"

TEST(LinkWait, WaitUntilOnTheRealClockEndsWithTheEventThatFulfilsIt)
{
    QtClock clock;
    bool connected = false;
    QTimer::singleShot(30, [&] { connected = true; });
    const double start = clock.MonotonicSeconds();
    EXPECT_TRUE(WaitUntil(clock, 10.0, [&] { return connected; }));
    EXPECT_LT(clock.MonotonicSeconds() - start, 5.0);
}

TEST(LinkWait, WaitUntilOnTheRealClockGivesUpAfterItsTime)
{
    QtClock clock;
    const double start = clock.MonotonicSeconds();
    EXPECT_FALSE(WaitUntil(clock, 0.1, [] { return false; }));
    EXPECT_GT(clock.MonotonicSeconds() - start, 0.1);
}
