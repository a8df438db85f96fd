/*
 * Checks the two wait helpers against a FakeClock that counts event passes and records sleeps, and
 * once against the real QtClock. WaitSeconds must keep handling window events until strictly more
 * than the time has passed, and it must stop even for infinite or invalid times. SleepSeconds must
 * block once for the rounded milliseconds without handling events.
 */
#include <gtest/gtest.h>

#include <QObject>
#include <QTimer>

#include <cmath>
#include <ctime>
#include <limits>

#include "model/Waits.h"
#include "platform/Clock.h"
#include "support/FakePlatform.h"

TEST(Waits, WaitSecondsRunsWindowEventsUntilMoreThanTheTimeHasPassed)
{
    const struct {
        float seconds;
        double step;
        int passes;
    } cases[] = {
        {0.01f, 0.05, 1}, {0.2f, 0.05, 5}, {0.0f, 0.05, 1}, {-1.0f, 0.05, 0},
        {std::numeric_limits<float>::quiet_NaN(), 0.05, 0},
    };
    // Each pass moves the fake clock by step. A 0.2 s wait at 0.05 needs 5 passes, because 4 reach
    // only 0.2; zero still takes one pass, and negative or NaN times take none.
    for (const auto& c : cases) {
        FakeClock clock;
        clock.now = 86399.99; // a wait that spans what would be midnight ends all the same
        clock.step = c.step;
        WaitSeconds(clock, c.seconds);
        EXPECT_EQ(clock.eventPasses, c.passes) << c.seconds;
    }
}

TEST(Waits, WaitSecondsEndsEvenForAnEndlessTime)
{
    FakeClock clock;
    clock.step = 60.0;
    WaitSeconds(clock, std::numeric_limits<float>::infinity());
    // An infinite wait is capped at kLongestWaitSeconds, so with 60 s steps it takes that many
    // whole steps plus the one that goes past the cap.
    EXPECT_EQ(clock.eventPasses, static_cast<int>(kLongestWaitSeconds / 60.0) + 1);
}

TEST(Waits, SleepSecondsBlocksForTheRoundedMilliseconds)
{
    const struct {
        float seconds;
        std::vector<int> sleeps;
    } cases[] = {
        {0.6f, {600}}, {0.0025f, {2}}, {0.0035f, {4}}, {0.0f, {0}}, {-2.0f, {}},
        {std::numeric_limits<float>::infinity(), {600000}},
    };
    // Times round to whole milliseconds, so 0.6 s gives 600. A negative time gives no sleep at
    // all, and infinity is capped at 600000 ms.
    for (const auto& c : cases) {
        FakeClock clock;
        SleepSeconds(clock, c.seconds);
        EXPECT_EQ(clock.sleeps, c.sleeps) << c.seconds;
        EXPECT_EQ(clock.eventPasses, 0);
    }
}

namespace {
// Reads the CPU time used by the calling thread only, so time spent asleep does not count.
double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}
} // namespace

TEST(Waits, WaitSecondsOnTheRealClockSleepsBetweenTheEventsItHandles)
{
    QtClock clock;
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    // A 50 ms timer shows that events are handled during the wait: at least two ticks must fire
    // within 0.4 s.
    ticker.start(50);
    const double cpuBefore = ThreadCpuSeconds();
    const double start = clock.MonotonicSeconds();
    WaitSeconds(clock, 0.4f);
    const double passed = clock.MonotonicSeconds() - start;
    const double cpu = ThreadCpuSeconds() - cpuBefore;
    EXPECT_GT(passed, 0.4);
    EXPECT_GE(ticks, 2);
    // A wait that spun on the event queue would keep the thread busy for all of its length.
    EXPECT_LT(cpu, 0.2) << "processor time during a 0.4 s wait";
}
