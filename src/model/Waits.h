#pragma once

class Clock;

// The two ways the table waits. Both measure time on the monotonic clock of the time service, so
// a wait never hangs across midnight, and both are bounded: a negative or not-a-number time does
// not wait, and no single wait lasts longer than kLongestWaitSeconds.
inline constexpr double kLongestWaitSeconds = 600.0;

// Waits until more than `seconds` have passed, handling window events all the while (timers,
// clicks and socket events run inside the wait) and sleeping between them. The test comes first: a wait of 0
// returns as soon as the clock has moved on.
void WaitSeconds(Clock& clock, float seconds);

// Blocks for `seconds` x 1000 milliseconds, rounded to the nearest millisecond (a tie to the
// even one); no window events are handled meanwhile.
void SleepSeconds(Clock& clock, float seconds);
