#pragma once

// The nearest whole number, a tie going to the even one (2.5 gives 2, 3.5 gives 4). Values
// beyond +-1e9 are clamped there first, and a value that is not a number gives 0.
int RoundHalfEven(double value);
