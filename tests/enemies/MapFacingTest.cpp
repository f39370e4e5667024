// Walkers placed in a Tiled map start the way the map faces them: the shipped turtle and
// snail templates, mirrored by a flipX property or by Tiled's horizontal flip of a tile object.
#include <map>

#include "enemies/EnemyWorld.h"
#include "enemies/SnailEnemy.h"
#include "enemies/TurtleEnemy.h"
#include "engine/data/TiledMap.h"
#include "engine/physics/PhysicsSystem.h"

TEST(MapFacingTest, AMirroredWalkerStartsWalkingRightAndStandsUpright) {
    eng::Store::Open("");
    eng::Engine::Get().ResetWorld();
    eng::Physics::ResetLayerMatrix();
    eng::tiled::Install();
    eng::PhysicsSystem::Install();
    eng::SceneManager::LoadSceneFileNow(std::string(ROLLIVAN_FIXTURE_DIR) + "/enemies/facing.tmj", 1);
    struct Case {
        const char* name;
        bool walksLeft;
        float scale;  // the size the map gives it
    };
    const Case cases[] = {
        {"AsPlaced", true, 1},         // the template's own facing: left
        {"FlipX", false, 1},           // flipX true
        {"TileFlip", false, 1},        // the flip bit of a tile object's gid
        {"FlipXScaled", false, 1.5f},  // flipX with a uniform scale: mirrored, upright, larger
        {"TileFlipUndone", true, 1},   // flipX false wins over the flip bit
        {"SnailFlipX", false, 1},
    };
    std::map<std::string, float> startX;
    for (const Case& c : cases) {
        eng::SceneObject* o = eng::Scene::Current().Find(c.name);
        ASSERT_NE(o, nullptr) << c.name;
        startX[c.name] = o->transform().position().x;
    }
    for (int i = 0; i < 60; ++i) eng::Engine::Get().Frame(1.0 / 60.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::SceneObject* o = eng::Scene::Current().Find(c.name);
        auto* walker = static_cast<enemies::WalkerEnemy*>(o->GetComponent<TurtleEnemy>());
        if (!walker) walker = o->GetComponent<SnailEnemy>();
        ASSERT_NE(walker, nullptr);
        EXPECT_EQ(walker->isWalkingLeft, c.walksLeft);
        eng::Vec3 s = o->transform().localScale();
        EXPECT_FLOAT_EQ(s.x, c.walksLeft ? c.scale : -c.scale);
        EXPECT_FLOAT_EQ(s.y, c.scale);  // never upside down
        float moved = o->transform().position().x - startX[c.name];
        if (c.walksLeft) EXPECT_LT(moved, -0.5f);
        else EXPECT_GT(moved, 0.5f);
    }
    eng::Engine::Get().ResetWorld();
}
