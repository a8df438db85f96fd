#pragma once

#include <random>

class Clock;

// A random generator seeded from the time service's clock, made afresh for each animation that
// needs one (the dice, the seat draw). Any uniform choice serves there; a test clock makes it
// repeatable.
std::minstd_rand ClockSeededRandom(Clock& clock);

// A whole number from `low` to `high`, both included, uniformly.
int RandomBetween(std::minstd_rand& random, int low, int high);
