// xoshiro256** (Blackman and Vigna): 256 bits of state, period 2^256 - 1.
// The bounded draw multiplies a 64-bit output by n and keeps the high word,
// rejecting the few low words that would favour some results.
#include "puzzle/RandomSource.h"
#include "platform/Clock.h"

namespace {

uint64_t State[4] = {1, 2, 3, 4};
bool SeedFixed = false;
uint64_t FixedSeed = 0;

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

uint64_t NextRandom() {
    uint64_t result = Rotl(State[1] * 5, 7) * 9;
    uint64_t t = State[1] << 17;
    State[2] ^= State[0];
    State[3] ^= State[1];
    State[1] ^= State[2];
    State[0] ^= State[3];
    State[2] ^= t;
    State[3] = Rotl(State[3], 45);
    return result;
}

} // namespace

void SeedRandom(uint64_t seed) {
    for (uint64_t& word : State)
        word = SplitMix(seed);
}

void SeedRandomFromClock() {
    if (SeedFixed) {
        SeedRandom(FixedSeed);
        return;
    }
    DosDateTime now = ClockNow();
    uint64_t seed = static_cast<uint64_t>(now.Year) * 10000ULL + now.Month * 100ULL + now.Day;
    seed = seed * 8640000ULL + ((now.Hour * 60ULL + now.Minute) * 60ULL + now.Second) * 100ULL +
           now.Hundredth;
    // The millisecond clock tells apart two Makes within one hundredth.
    SeedRandom(seed ^ (ClockMillis() * 0x9E3779B97F4A7C15ULL));
}

void FixRandomSeed(uint64_t seed) {
    SeedFixed = true;
    FixedSeed = seed;
}

void ReleaseRandomSeed() {
    SeedFixed = false;
}

int RandomInt(int n) {
    if (n < 1) return 0;
    const auto range = static_cast<uint64_t>(n);
    unsigned __int128 product = static_cast<unsigned __int128>(NextRandom()) * range;
    auto low = static_cast<uint64_t>(product);
    if (low < range) {
        const uint64_t threshold = (0 - range) % range;
        while (low < threshold) {
            product = static_cast<unsigned __int128>(NextRandom()) * range;
            low = static_cast<uint64_t>(product);
        }
    }
    return static_cast<int>(product >> 64) + 1;
}
