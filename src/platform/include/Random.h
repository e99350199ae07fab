#pragma once
// The process-wide pseudo-random generator: a 32-bit linear congruential sequence, so that a
// given seed yields the same numbers on every platform and compiler.

#include <cstdint>

// Seeds the generator from the clock.
void Randomize();
// Seeds the generator with a fixed value, for reproducible sequences.
void SetRandomSeed(uint32_t seed);
// The generator's current state; it moves on with every draw.
uint32_t RandomSeed();
// A whole number from 0 to Range - 1; 0 when Range is 0 or less.
int RandomInt(int range);
