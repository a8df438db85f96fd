/*
 * Each pass tests the condition, then waits for window events no longer than the time still left
 * on the monotonic clock.
 */
#include "net/LinkWait.h"

#include "platform/Clock.h"

bool WaitUntil(Clock& clock, double seconds, const std::function<bool()>& done)
{
    const double start = clock.MonotonicSeconds();
    for (;;) {
        if (done())
            return true;
        const double passed = clock.MonotonicSeconds() - start;
        if (passed > seconds)
            return false;
        clock.WaitForEvents(seconds - passed);
    }
}
