// The game's random numbers. Every draw, in the game and in the engine, comes from a
// RandomStream: its generator and its mappings to ranges are our own code, so a seed
// gives the same numbers whatever standard library the game was built with (the
// standard's distributions are free to differ between libraries).
#pragma once
#include <cstdint>

namespace eng {

// One sequence of random numbers: PCG32 (a 64-bit linear congruential state, its
// output permuted to 32 bits).
class RandomStream {
public:
    explicit RandomStream(uint64_t seed = 0) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t NextU32();
    // 0 .. n-1, each equally likely (0 when n is 0).
    uint32_t Below(uint32_t n);
    // Integer range: the upper bound is excluded (lo when the range is empty).
    int Range(int lo, int hi);
    // Float range: both bounds included (lo when the range is empty).
    float Range(float lo, float hi);

    // The float range is kFloatSteps + 1 evenly spaced values: step 0 is lo, the last is hi.
    static constexpr uint32_t kFloatSteps = 1u << 24;
    static float FromStep(float lo, float hi, uint32_t step);

private:
    uint64_t state_ = 0;
};

// The run's seed and the game's own stream. Engine pieces that draw on their own (tweens,
// particle systems) keep their own streams, seeded from the run's seed, so an effect
// never shifts the game's draws and one --seed still repeats the whole run (camera
// shakes too).
class Random {
public:
    // Reseeds the game's stream and the tween stream. Particle systems made later
    // seed from it too.
    static void SetSeed(uint32_t seed);
    static uint32_t Seed();

    static int Range(int lo, int hi) { return Stream().Range(lo, hi); }
    static float Range(float lo, float hi) { return Stream().Range(lo, hi); }
    static float Value() { return Range(0.0f, 1.0f); }
    static RandomStream& Stream();

    // Named streams derived from the run's seed.
    enum StreamId : uint32_t { kGameStream = 0, kTweenStream = 1, kParticleStream = 2, kCameraShakeStream = 3 };
    // The seed of the index-th stream of a kind, for the current run seed.
    static uint64_t DerivedSeed(StreamId stream, uint32_t index = 0);
};

}  // namespace eng
