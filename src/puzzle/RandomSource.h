// The random source of the scrambler: xoshiro256** seeded through splitmix64,
// with unbiased draws of 1..n (Lemire's multiply-and-reject). Make seeds it
// from the time of day; tests fix the seed so that a run can be repeated.
// The draw is inline: the scrambler makes about 1,400 of them per scramble.
#pragma once
#include <cstdint>

// The generator's 256 bits of state (set only by the seeding routines).
extern uint64_t RandomState[4];

// Seeds the generator with the given value.
void SeedRandom(uint64_t seed);
// Seeds from the time of day, or from the fixed seed when one is set.
void SeedRandomFromClock();
// Makes every later SeedRandomFromClock use this seed (for tests and
// benchmarks); ReleaseRandomSeed goes back to the clock.
void FixRandomSeed(uint64_t seed);
void ReleaseRandomSeed();

// The next 64 bits of xoshiro256** (Blackman and Vigna), period 2^256 - 1,
// from the state s. A loop of many draws may work on a local copy of
// RandomState (kept in registers) and store it back afterwards.
inline uint64_t NextRandom(uint64_t* s) {
    const uint64_t mixed = s[1] * 5;
    const uint64_t result = ((mixed << 7) | (mixed >> 57)) * 9;
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = (s[3] << 45) | (s[3] >> 19);
    return result;
}

// A uniformly drawn integer from 1 to n (n >= 1; 0 for n < 1) from the state
// s. A 64-bit output times n keeps the high word; the few low words that
// would favour some results are drawn again.
inline int RandomIntFrom(uint64_t* s, int n) {
    if (n < 1) return 0;
    const auto range = static_cast<uint64_t>(n);
    unsigned __int128 product = static_cast<unsigned __int128>(NextRandom(s)) * range;
    auto low = static_cast<uint64_t>(product);
    if (low < range) {
        const uint64_t threshold = (0 - range) % range;
        while (low < threshold) {
            product = static_cast<unsigned __int128>(NextRandom(s)) * range;
            low = static_cast<uint64_t>(product);
        }
    }
    return static_cast<int>(product >> 64) + 1;
}

// RandomIntFrom on the program's generator.
inline int RandomInt(int n) {
    return RandomIntFrom(RandomState, n);
}
