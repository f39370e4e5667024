// The level manager's ground set-up on the shipped levels: the map's ground layers get the
// level's offset, edge and material, and the ball rests on them accordingly.
#include "ShippedLevel.h"
#include "engine/physics/CompositeCollider.h"
#include "flow/LevelManager.h"
#include "player/Player.h"

namespace {

class ShippedGround : public ShippedLevel {};

// The set-up looked for the ground before the map's tile layers existed, so no shipped
// level ever got it (the ball rested at y 4.509 over ground at 4).
TEST_F(ShippedGround, EveryShippedLevelsGroundGetsTheLevelManagersSetUp) {
    for (int level = 1; level <= 5; ++level) {
        eng::Engine::Get().ResetWorld();
        eng::Store::Open("");
        Load(level);
        LevelManager* lm = LevelManager::level;
        ASSERT_NE(lm, nullptr) << level;
        int grounds = 0;
        for (eng::SceneObject* z : scene().FindGameObjectsWithTag("Zemin")) {
            auto* ground = z->GetComponent<eng::CompositeCollider>();
            if (!ground) continue;
            ++grounds;
            EXPECT_FLOAT_EQ(ground->offset.y, -0.07f) << "level " << level;
            EXPECT_FLOAT_EQ(ground->edgeRadius, 0.02f) << "level " << level;
            EXPECT_FLOAT_EQ(ground->vertexDistance, 0.06f) << "level " << level;
            EXPECT_FLOAT_EQ(ground->offsetDistance, 0.01f) << "level " << level;
            EXPECT_EQ(ground->sharedMaterial.path, lm->ZeminMetarial.path) << "level " << level;
        }
        EXPECT_GE(grounds, 1) << "level " << level;
        EXPECT_EQ(int(lm->Zemins.size()), grounds) << "level " << level;
    }
}

TEST_F(ShippedGround, TheBallRestsOnTheLoweredEdgeOfLevelOnesGround) {
    Load(1);
    RealFor(1.5);
    ASSERT_NE(Player::player, nullptr);
    // Ground top at 4, lowered 0.07, an edge 0.02 thick, Box2D's skin 0.01 (less the few
    // thousandths a resting body sinks into it), the ball's radius 0.5.
    EXPECT_NEAR(Player::player->transform()->position().y, 4.0f - 0.07f + 0.02f + 0.01f + 0.5f, 0.006f);
}

}  // namespace
