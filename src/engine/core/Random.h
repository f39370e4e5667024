// The game's random numbers: one seeded generator, so headless runs repeat exactly.
#pragma once
#include <cstdint>
#include <random>

namespace eng {

class Random {
public:
    static void SetSeed(uint32_t seed) { Engine().seed(seed); }
    // Integer range: the upper bound is excluded (lo when the range is empty).
    static int Range(int lo, int hi) {
        if (hi <= lo) return lo;
        return std::uniform_int_distribution<int>(lo, hi - 1)(Engine());
    }
    // Float range: both bounds included.
    static float Range(float lo, float hi) {
        if (hi <= lo) return lo;
        return lo + (hi - lo) * float(std::uniform_int_distribution<uint32_t>(0, 1u << 24)(Engine())) / float(1u << 24);
    }
    static float Value() { return Range(0.0f, 1.0f); }
    static std::mt19937& Engine() {
        static std::mt19937 gen(12345);
        return gen;
    }
};

}  // namespace eng
