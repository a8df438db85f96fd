/*
 * Checks LinearVolume: hundredths of a decibel h give the amplitude 10^(h/2000), so -2000 gives
 * 0.1, and positive values stay at 1.0.
 */
#include <gtest/gtest.h>

#include "sound/QtDirectSound.h"

namespace {

TEST(QtDirectSound, VolumesInHundredthsOfADecibelBecomeAmplitudes)
{
    const struct {
        int hundredths;
        double linear;
    } cases[] = {{0, 1.0}, {-2000, 0.1}, {-3000, 0.0316228}, {-800, 0.398107}, {-4000, 0.01}, {500, 1.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hundredths);
        EXPECT_NEAR(LinearVolume(c.hundredths), c.linear, 1e-6);
    }
}

} // namespace
