// Seeding the random source: from a given value, the fixed seed of tests and
// benchmarks, or the time of day. The draws themselves are inline in the header.
#include "puzzle/RandomSource.h"
#include "platform/screen/Clock.h"

uint64_t RandomState[4] = {1, 2, 3, 4};

namespace {

bool SeedFixed = false;
uint64_t FixedSeed = 0;

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

} // namespace

void SeedRandom(uint64_t seed) {
    for (uint64_t& word : RandomState)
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
