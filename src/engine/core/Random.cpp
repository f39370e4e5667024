/*
 * Derives separate, repeatable random streams from one run seed. DerivedSeed mixes the run seed
 * with a stream kind and index, and each stream then advances by itself, so draws on one never
 * move another. SetSeed restarts the game and tween streams; a stream seeded elsewhere keeps its
 * old sequence until it is seeded again.
 */
#include "engine/core/Random.h"

#include <algorithm>

#include "engine/core/Tween.h"

namespace eng {
namespace {

// splitmix64: spreads nearby seeds (1, 2, 3...) over the whole state space.
uint64_t SplitMix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

constexpr uint64_t kPcgMultiplier = 6364136223846793005ull;
constexpr uint64_t kPcgIncrement = 1442695040888963407ull;
constexpr uint32_t kDefaultSeed = 1;

uint32_t& RunSeed() {
    static uint32_t seed = kDefaultSeed;
    return seed;
}

}  // namespace

void RandomStream::Seed(uint64_t seed) {
    state_ = SplitMix(seed);
    // An output is computed from the state before the step, so the first one, taken straight from
    // the seed, is thrown away.
    NextU32();
}

uint32_t RandomStream::NextU32() {
    uint64_t old = state_;
    state_ = old * kPcgMultiplier + kPcgIncrement;
    uint32_t xorshifted = uint32_t(((old >> 18) ^ old) >> 27);
    uint32_t rot = uint32_t(old >> 59);
    // Rotates right by rot. The mask turns a left shift of 32, undefined when rot is 0, into a
    // shift of 0.
    return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
}

// Lemire's multiply-and-reject: the high half of x*n is evenly spread once the
// low halves that would favour some results are redrawn.
uint32_t RandomStream::Below(uint32_t n) {
    if (n == 0) return 0;
    uint64_t m = uint64_t(NextU32()) * n;
    if (uint32_t(m) < n) {
        // Unsigned wrap makes this 2^32 mod n, which is 6 for n = 10.
        uint32_t threshold = (0u - n) % n;
        while (uint32_t(m) < threshold) m = uint64_t(NextU32()) * n;
    }
    return uint32_t(m >> 32);
}

int RandomStream::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    // Widened first because hi - lo can exceed the int range.
    uint32_t span = uint32_t(int64_t(hi) - int64_t(lo));
    return int(int64_t(lo) + int64_t(Below(span)));
}

float RandomStream::Range(float lo, float hi) {
    if (!(hi > lo)) return lo;
    return FromStep(lo, hi, Below(kFloatSteps + 1));
}

float RandomStream::FromStep(float lo, float hi, uint32_t step) {
    if (!(hi > lo)) return lo;
    float unit = float(std::min(step, kFloatSteps)) / float(kFloatSteps);
    return std::clamp(lo + (hi - lo) * unit, lo, hi);  // rounding never leaves the range
}

void Random::SetSeed(uint32_t seed) {
    // Must come first, since DerivedSeed reads it.
    RunSeed() = seed;
    Stream().Seed(DerivedSeed(kGameStream));
    TweenManager::Get().SetSeed(DerivedSeed(kTweenStream));
}

uint32_t Random::Seed() { return RunSeed(); }

RandomStream& Random::Stream() {
    static RandomStream stream(DerivedSeed(kGameStream));
    return stream;
}

uint64_t Random::DerivedSeed(StreamId stream, uint32_t index) {
    // The index has the low 24 bits to itself; from 2^24 on it would overlap the stream kind.
    return SplitMix(uint64_t(RunSeed()) << 32 ^ (uint64_t(stream) << 24) ^ index);
}

}  // namespace eng
