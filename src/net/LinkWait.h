#pragma once

#include <functional>

class Clock;

// Lets window events run, sleeping between them, until `done` holds or more than `seconds` have
// passed; returns whether `done` holds. `done` is tested before every pass, so a condition that
// already holds returns at once.
bool WaitUntil(Clock& clock, double seconds, const std::function<bool()>& done);
