/*
 * Floors the clamped value and looks at the fraction: above one half rounds up, and exactly one
 * half rounds up only when the floor is odd. For 3.5 the floor 3 is odd, giving 4.
 */
#include "model/Rounding.h"

#include <algorithm>
#include <cmath>

int RoundHalfEven(double value)
{
    if (std::isnan(value))
        return 0;
    value = std::clamp(value, -1e9, 1e9);
    const double floor = std::floor(value);
    const double fraction = value - floor;
    double rounded = floor;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2.0) != 0.0))
        rounded = floor + 1.0;
    return static_cast<int>(rounded);
}
