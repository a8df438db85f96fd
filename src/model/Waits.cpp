#include "model/Waits.h"

#include <algorithm>
#include <cmath>

#include "model/Rounding.h"
#include "platform/Clock.h"

namespace {

// The time to wait, within 0 and the longest wait; -1 for a time that asks for no wait at all.
double BoundedSeconds(float seconds)
{
    if (std::isnan(seconds) || seconds < 0.0f)
        return -1.0;
    return std::min(static_cast<double>(seconds), kLongestWaitSeconds);
}

} // namespace

void WaitSeconds(Clock& clock, float seconds)
{
    const double limit = BoundedSeconds(seconds);
    if (limit < 0.0)
        return;
    const double start = clock.MonotonicSeconds();
    for (;;) {
        const double passed = clock.MonotonicSeconds() - start;
        if (passed > limit)
            return;
        clock.WaitForEvents(limit - passed);
    }
}

void SleepSeconds(Clock& clock, float seconds)
{
    const double limit = BoundedSeconds(seconds);
    if (limit < 0.0)
        return;
    clock.SleepMilliseconds(RoundHalfEven(limit * 1000.0));
}
