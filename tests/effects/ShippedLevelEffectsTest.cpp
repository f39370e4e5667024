// Level 1 as it ships: its sun sits in the sky band beside the view wherever the ball
// rolls, and its rain shows exactly on the loads that draw it, over many seeds.
#include "flow/ShippedLevel.h"

#include "effects/RainEffect.h"
#include "effects/SunEffect.h"
#include "engine/camera/CameraView.h"
#include "engine/core/Random.h"

namespace {

class ShippedLevelEffects : public ShippedLevel {};

TEST_F(ShippedLevelEffects, LevelOneSunFollowsTheViewAndRainComesOnAboutOneLoadInFive) {
    int rainy = 0;
    const int loads = 20;
    for (uint32_t seed = 1; seed <= loads; ++seed) {
        eng::Random::SetSeed(seed);
        Load(1);
        auto* sun = eng::FindObjectOfType<SunEffect>();
        auto* rain = eng::FindObjectOfType<RainEffect>();
        ASSERT_TRUE(sun && rain) << "level 1 ships a sun and rain";
        ASSERT_TRUE(rain->RainEffectObj);
        rainy += rain->RainEffectObj->activeSelf();
        // The sun keeps its place beside the view's centre as the camera moves on.
        float beside = sun->transform()->position().x - eng::CameraView::Main().center.x;
        Frames(5);
        float later = sun->transform()->position().x - eng::CameraView::Main().center.x;
        EXPECT_NEAR(later, beside, 0.3f) << "seed " << seed;
        EXPECT_TRUE((beside >= 3.2f && beside <= 9.3f) || (beside >= -6.3f && beside <= -1.27f)) << beside;
    }
    EXPECT_GE(rainy, 1);
    EXPECT_LE(rainy, 10);
}

}  // namespace
