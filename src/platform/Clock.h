#pragma once

// Time as the client sees it: a monotonic clock, one pass of window events, and a blocking
// sleep. The real clock uses Qt; tests swap in one that advances instantly.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since an arbitrary fixed point; never goes back (no midnight wrap).
    virtual double MonotonicSeconds() = 0;
    // Handles the window events that are pending now, once; when none is pending, sleeps until one
    // arrives or `maxSeconds` have passed, so that a wait for an event takes no processor time.
    virtual void WaitForEvents(double maxSeconds) = 0;
    // Blocks the calling thread. What the windows show is painted on the screen first, so it stays
    // up during the pause; no other window event (input, timers, sockets) is handled.
    virtual void SleepMilliseconds(int milliseconds) = 0;
};

class QtClock final : public Clock {
public:
    QtClock();
    double MonotonicSeconds() override;
    void WaitForEvents(double maxSeconds) override;
    void SleepMilliseconds(int milliseconds) override;

private:
    long long startNs_;
};
