#pragma once

class Clock;
class ProgramEnd;
class MessageBoxes;

// The platform services that the client's code calls, by reference. The program passes the real
// ones; tests pass recording doubles (tests/support/FakePlatform.h).
struct PlatformServices {
    Clock& clock;
    ProgramEnd& programEnd;
    MessageBoxes& messageBoxes;
    // The desktop draws translucent windows (DesktopDrawsTranslucentWindows, asked at start-up);
    // without it every window of the client is opaque.
    bool translucentWindows = false;
};
