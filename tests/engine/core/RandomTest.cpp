// The engine's random streams: the same numbers on every standard library, the range
// mappings' bounds, and one seed reaching the game's, the tweens' and the particles' draws.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Tween.h"

using namespace eng;

namespace {

// Numbers worked out apart from this code from the generator's definition (tools/random_reference.py
// prints them): a change of generator, seeding or mapping shows here before it re-times a replay.
TEST(RandomTest, ASeedGivesTheSameNumbersEverywhere) {
    RandomStream s(1);
    std::vector<uint32_t> raw;
    for (int i = 0; i < 4; ++i) raw.push_back(s.NextU32());
    EXPECT_EQ(raw, (std::vector<uint32_t>{4267018062u, 45075422u, 1257067821u, 4174413073u}));
    std::vector<int> dice;
    for (int i = 0; i < 6; ++i) dice.push_back(s.Range(1, 7));
    EXPECT_EQ(dice, (std::vector<int>{5, 6, 4, 3, 3, 2}));
}

TEST(RandomTest, IntegerRangeExcludesTheUpperBound) {
    RandomStream s(3);
    std::vector<int> seen(3, 0);
    for (int i = 0; i < 3000; ++i) {
        int v = s.Range(-1, 2);
        ASSERT_GE(v, -1);
        ASSERT_LT(v, 2);
        ++seen[size_t(v + 1)];
    }
    for (int n : seen) EXPECT_NEAR(n, 1000, 120);  // each value about a third of the time
    // Empty and reversed ranges give the lower bound; the widest range does not overflow.
    EXPECT_EQ(s.Range(5, 5), 5);
    EXPECT_EQ(s.Range(5, 4), 5);
    for (int i = 0; i < 100; ++i) EXPECT_LT(s.Range(INT_MIN, INT_MAX), INT_MAX);
    EXPECT_EQ(s.Below(0), 0u);
    EXPECT_EQ(s.Below(1), 0u);
}

TEST(RandomTest, FloatRangeIncludesBothBounds) {
    EXPECT_EQ(RandomStream::FromStep(-0.2f, 0.3f, 0), -0.2f);
    EXPECT_EQ(RandomStream::FromStep(-0.2f, 0.3f, RandomStream::kFloatSteps), 0.3f);
    EXPECT_EQ(RandomStream::FromStep(4.88f, 5.25f, RandomStream::kFloatSteps), 5.25f);
    EXPECT_FLOAT_EQ(RandomStream::FromStep(0, 10, RandomStream::kFloatSteps / 2), 5);
    RandomStream s(9);
    float lo = 1, hi = 0;
    for (int i = 0; i < 5000; ++i) {
        float v = s.Range(8.0f, 22.0f);
        ASSERT_GE(v, 8.0f);
        ASSERT_LE(v, 22.0f);
        lo = std::min(lo, v), hi = std::max(hi, v);
    }
    EXPECT_LT(lo, 8.1f);
    EXPECT_GT(hi, 21.9f);
    EXPECT_EQ(s.Range(2.0f, 2.0f), 2.0f);
    EXPECT_EQ(s.Range(2.0f, 1.0f), 2.0f);
}

// Shake offsets of a short shake started right after seeding.
std::vector<float> ShakeAfterSeed(uint32_t seed) {
    TweenManager::Get().Clear();
    Random::SetSeed(seed);
    float x = 0;
    tween::Shake([&] { return x; }, [&](float v) { x = v; }, 1.0f, 0.5f, 20, 90, false);
    std::vector<float> path;
    for (int i = 0; i < 10; ++i) {
        TweenManager::Get().Update(0.02f, 0.02f);
        path.push_back(x);
    }
    TweenManager::Get().Clear();
    return path;
}

TEST(RandomTest, TheRunSeedReachesTheGameAndTheTweens) {
    auto draws = [](uint32_t seed) {
        Random::SetSeed(seed);
        std::vector<int> v;
        for (int i = 0; i < 8; ++i) v.push_back(Random::Range(0, 1000));
        return v;
    };
    EXPECT_EQ(draws(5), draws(5));
    EXPECT_NE(draws(5), draws(6));
    EXPECT_EQ(ShakeAfterSeed(5), ShakeAfterSeed(5));
    EXPECT_NE(ShakeAfterSeed(5), ShakeAfterSeed(6));
    // Each named stream differs from the others for one seed.
    Random::SetSeed(5);
    EXPECT_NE(Random::DerivedSeed(Random::kGameStream), Random::DerivedSeed(Random::kTweenStream));
    EXPECT_NE(Random::DerivedSeed(Random::kParticleStream, 1), Random::DerivedSeed(Random::kParticleStream, 2));
    Random::SetSeed(1);
}

}  // namespace
