/*
 * Seeds a minimal-standard generator from clock milliseconds and draws bounded uniform integers
 * from it.
 */
#include "model/ClockRandom.h"

#include <cmath>
#include <cstdint>

#include "platform/Clock.h"

std::minstd_rand ClockSeededRandom(Clock& clock)
{
    // The milliseconds are wrapped into 32 bits and offset by one, so 0 ms seeds 1.
    const double milliseconds = std::fmod(std::fabs(clock.MonotonicSeconds()) * 1000.0, 4294967296.0);
    return std::minstd_rand(static_cast<std::uint_fast32_t>(milliseconds) + 1u);
}

int RandomBetween(std::minstd_rand& random, int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(random);
}
