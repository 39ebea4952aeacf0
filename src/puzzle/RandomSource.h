// The random source of the scrambler: xoshiro256** seeded through splitmix64,
// with unbiased draws of 1..n (Lemire's multiply-and-reject). Make seeds it
// from the time of day; tests fix the seed so that a run can be repeated.
#pragma once
#include <cstdint>

// Seeds the generator with the given value.
void SeedRandom(uint64_t seed);
// Seeds from the time of day, or from the fixed seed when one is set.
void SeedRandomFromClock();
// Makes every later SeedRandomFromClock use this seed (for tests and
// benchmarks); ReleaseRandomSeed goes back to the clock.
void FixRandomSeed(uint64_t seed);
void ReleaseRandomSeed();
// A uniformly drawn integer from 1 to n (n >= 1; 0 for n < 1).
int RandomInt(int n);
