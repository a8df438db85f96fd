#include "net/LinkWait.h"

#include "platform/Clock.h"

bool WaitUntil(Clock& clock, double seconds, const std::function<bool()>& done)
{
    const double start = clock.MonotonicSeconds();
    for (;;) {
        if (done())
            return true;
        if (clock.MonotonicSeconds() - start > seconds)
            return false;
        clock.ProcessEventsOnce();
    }
}
