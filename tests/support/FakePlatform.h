#pragma once

#include <QString>

#include <functional>
#include <utility>
#include <vector>

#include "platform/Clock.h"
#include "platform/MessageBoxes.h"
#include "platform/PlatformServices.h"
#include "platform/ProgramEnd.h"

// A clock that never really waits: every pass of window events moves it on by `step` seconds
// and runs `onEvents`, and a sleep runs `onSleep` (what the screen shows during the pause) and
// moves it on by the time slept.
class FakeClock final : public Clock {
public:
    double now = 0.0;
    double step = 0.05;
    int eventPasses = 0;
    std::vector<int> sleeps;
    std::function<void()> onEvents;
    std::function<void()> onSleep;

    double MonotonicSeconds() override { return now; }
    void WaitForEvents(double) override
    {
        ++eventPasses;
        now += step;
        if (onEvents)
            onEvents();
    }
    void SleepMilliseconds(int milliseconds) override
    {
        if (onSleep)
            onSleep();
        sleeps.push_back(milliseconds);
        now += milliseconds / 1000.0;
    }
};

class RecordingEnd final : public ProgramEnd {
public:
    std::vector<int> ends;
    void End(int exitCode) override { ends.push_back(exitCode); }
    bool ended() const { return !ends.empty(); }
};

class RecordingMessageBoxes final : public MessageBoxes {
public:
    std::vector<std::pair<QString, QString>> shown; // text, title
    std::function<void()> whileOpen; // runs while a box is open, as a modal box's own event loop
    void Show(const QString& text, const QString& title) override
    {
        shown.emplace_back(text, title);
        if (whileOpen)
            whileOpen();
    }
};

// The three doubles together, handed to code under test as PlatformServices, on a desktop that
// draws translucent windows or not (offscreen: not).
struct FakePlatform {
    FakeClock clock;
    RecordingEnd programEnd;
    RecordingMessageBoxes messageBoxes;
    bool translucentWindows = false;
    PlatformServices services() { return PlatformServices{clock, programEnd, messageBoxes, translucentWindows}; }
};
