// Crushers and water on the shipped templates: the crusher's speed and press limits, the
// moving surface, splashes in turn, and drowning once below the line while floaters live.
#include <cmath>

#include "enemies/EnemyWorld.h"
#include "enemies/TurtleEnemy.h"
#include "engine/physics/BuoyancyEffector.h"
#include "engine/physics/Collider.h"
#include "objects/ObjectOptimizasyon.h"
#include "objects/PhysicsKill.h"
#include "objects/Water2DEffects.h"
#include "objects/WaterSplash.h"
#include "player/PlayerHealth.h"

using eng::Vec2;

class WaterAndCrushers : public EnemyWorld {
protected:
    static bool Hit(TurtleEnemy* t) { return t->isGoInShell || t->isDeath; }
    eng::Collision Touch(eng::SceneObject* o, float normalImpulse = 0) {
        eng::Collision c;
        c.gameObject = o;
        c.contacts.push_back({{0, 0}, {0, 1}, normalImpulse, 0});
        return c;
    }
    // A pool whose surface is at y = 4.
    Water2DEffects* Pool(float x = 12) {
        eng::SceneObject* w = Spawn("prefabs/objects/Water.json", {x, 4});
        Frames(1);
        return w->GetComponent<Water2DEffects>();
    }
};

// A crusher moving down onto a standing turtle, with no gravity, so its speed at the
// contact is the speed it was given.
TEST_F(WaterAndCrushers, CrusherKillsATurtleFromAbout213UnitsASecond) {
    struct Case { float speed; bool kills; };
    for (Case k : {Case{2.0f, false}, Case{2.2f, true}}) {
        Load("enemies/floor.json");
        auto* turtle = Spawn("prefabs/enemies/TurtleEnemy.json", {0, 0.6f})->GetComponent<TurtleEnemy>();
        turtle->isWait = true;
        Seconds(0.5);
        eng::SceneObject* box = Spawn("prefabs/objects/CrusherBox.json", {0, 2.2f});
        auto* rb = box->GetComponent<eng::Rigidbody>();
        rb->gravityScale = 0;
        Frames(1);
        for (int i = 0; i < 40 && !Hit(turtle); ++i) {
            if (rb->position().y > 1.3f) rb->setVelocity({0, -k.speed});
            Frames(1);
        }
        EXPECT_EQ(Hit(turtle), k.kills) << "speed " << k.speed;
    }
}

TEST_F(WaterAndCrushers, HeavyPressKillsWithoutSpeedAndAnyTouchKillsNothingElse) {
    Load("enemies/floor.json");
    auto* turtle = Spawn("prefabs/enemies/TurtleEnemy.json", {0, 0.6f})->GetComponent<TurtleEnemy>();
    auto* crusher = Spawn("prefabs/objects/CrusherBox.json", {5, 0.6f})->GetComponent<PhysicsKill>();
    Frames(2);
    crusher->OnCollisionStay2D(Touch(turtle->gameObject(), 7.5f));
    EXPECT_FALSE(Hit(turtle));
    crusher->OnCollisionStay2D(Touch(turtle->gameObject(), 7.6f));
    EXPECT_TRUE(Hit(turtle));
    // Something that is not an enemy is left alone, however hard it is pressed.
    eng::SceneObject* ground = eng::Scene::Current().FindWithTag("Zemin");
    crusher->OnCollisionStay2D(Touch(ground, 50));
    crusher->OnCollisionEnter2D(Touch(ground));
    EXPECT_TRUE(ground && !ground->destroyQueued());
}

TEST_F(WaterAndCrushers, SurfaceMovesOverItsRangeAndStaysStillAtRangeZero) {
    Load("enemies/floor.json");
    Water2DEffects* water = Pool();
    auto* buoyancy = water->GetComponent<eng::BuoyancyEffector>();
    water->FloatingRange = 0.5f;
    water->FloatingSpeed = 1;
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        lo = std::min(lo, buoyancy->surfaceLevel);
        hi = std::max(hi, buoyancy->surfaceLevel);
    }
    EXPECT_NEAR(hi, 0, 0.02);
    EXPECT_NEAR(lo, -0.5, 0.02);
    // The drawn surface follows the one bodies feel.
    EXPECT_NEAR(water->Surface->transform().position().y, 4 + buoyancy->surfaceLevel, 0.02);

    water->FloatingRange = 0;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        ASSERT_EQ(buoyancy->surfaceLevel, 0);
    }
}

TEST_F(WaterAndCrushers, SplashesGoInTurnTheOldestReusedAndNoneForABodyGoingUp) {
    Load("enemies/floor.json");
    Water2DEffects* water = Pool();
    ASSERT_EQ(water->_splashCache.size(), 30u);
    EXPECT_EQ(CountNamed("Splash Container"), 1);
    eng::SceneObject* box = Spawn("prefabs/objects/Boxes.json", {30, 8});
    auto* rb = box->GetComponent<eng::Rigidbody>();
    auto* coll = box->GetComponent<eng::Collider>();
    Frames(1);
    auto plays = [&](int i) { return water->_splashCache[size_t(i)]->GetComponent<WaterSplash>()->plays; };

    rb->setVelocity({0, 3});  // going up: power below zero
    water->OnTriggerEnter2D(coll);
    EXPECT_EQ(water->_splash, 0);
    rb->setVelocity({0, -0.3f});  // 1.5 × 0.1 × 0.3 = 0.045, under the threshold
    water->OnTriggerEnter2D(coll);
    EXPECT_EQ(water->_splash, 0);

    rb->setVelocity({0, -6});
    for (int i = 0; i < 31; ++i) water->OnTriggerEnter2D(coll);
    EXPECT_EQ(water->_splash, 1);
    EXPECT_EQ(plays(0), 2);  // the 31st splash was the first one again
    EXPECT_EQ(plays(1), 1);
    EXPECT_EQ(water->_splashCache.size(), 30u);
    eng::Vec3 at = water->_splashCache[0]->transform().position();
    EXPECT_NEAR(at.x, coll->bounds().center().x, 1e-4);
    EXPECT_NEAR(at.y, coll->bounds().min.y - 0.2f, 1e-4);
}

TEST_F(WaterAndCrushers, ABoxDroppedInSplashesAndFloatsAtTheSurface) {
    Load("enemies/floor.json");
    Water2DEffects* water = Pool();
    eng::SceneObject* box = Spawn("prefabs/objects/Boxes.json", {12, 7});
    Seconds(1);
    int played = 0;
    for (auto& s : water->_splashCache) played += s->GetComponent<WaterSplash>()->plays;
    EXPECT_EQ(played, 1);
    Seconds(6);
    float y = box->transform().position().y;
    EXPECT_GT(y, 4 - 0.14f - 0.5f);
    EXPECT_LT(y, 4 + 0.3f);
    EXPECT_FALSE(box->destroyQueued());
}

// The ball set down on the water floats with its centre above the drowning line and
// lives; pushed under it, it drowns once.
TEST_F(WaterAndCrushers, TheBallFloatsAliveAndDrownsOnceBelowTheLine) {
    Load("enemies/floor.json");
    Water2DEffects* water = Pool();
    eng::SceneObject* ball = Spawn("prefabs/balls/Pellino.json", {12, 4.4f});
    auto* health = ball->GetComponent<PlayerHealth>();
    ASSERT_NE(health, nullptr);
    Seconds(6);
    EXPECT_GT(ball->transform().position().y, water->DrowningLine());
    EXPECT_FALSE(health->isDrown);

    auto* coll = ball->GetComponent<eng::Collider>();
    ball->GetComponent<eng::Rigidbody>()->setPosition({12, water->DrowningLine() - 0.3f});
    water->OnTriggerStay2D(coll);
    EXPECT_TRUE(health->isDrown);
    EXPECT_EQ(health->isDrownValue, 1);
    health->isDrownValue = 0;  // the health has taken up the drowning
    water->OnTriggerStay2D(coll);
    EXPECT_EQ(health->isDrownValue, 0);
}

TEST_F(WaterAndCrushers, AnEnemyBelowTheLineDrownsOnceAndOneAboveItLives) {
    Load("enemies/floor.json");
    Water2DEffects* water = Pool();
    auto* above = Spawn("prefabs/enemies/TurtleEnemy.json", {30, water->DrowningLine() + 0.5f})->GetComponent<TurtleEnemy>();
    auto* below = Spawn("prefabs/enemies/TurtleEnemy.json", {34, water->DrowningLine() - 0.5f})->GetComponent<TurtleEnemy>();
    Frames(1);
    water->OnTriggerStay2D(above->GetComponent<eng::Collider>());
    water->OnTriggerStay2D(below->GetComponent<eng::Collider>());
    EXPECT_FALSE(above->isDeath);
    EXPECT_TRUE(below->isDeath);
}

TEST_F(WaterAndCrushers, FarObjectIsHiddenEveryTwentiethFrameAndShownNear) {
    Load("enemies/floor.json");
    eng::SceneObject* ball = Spawn("prefabs/balls/Pellino.json", {0, 1});
    eng::SceneObject* far = Spawn("prefabs/objects/ObjectOptimizasyon.json", {40, 2});
    eng::Ref<eng::SceneObject> alive(far);
    Frames(25);
    auto* opt = far->GetComponent<ObjectOptimizasyon>();
    ASSERT_TRUE(opt->Object);
    EXPECT_FALSE(opt->Object->activeSelf());
    ball->GetComponent<eng::Rigidbody>()->setPosition({10, 1});  // 30 units away
    Frames(21);
    EXPECT_TRUE(opt->Object->activeSelf());
    eng::Destroy(opt->Object.get());
    Frames(21);
    EXPECT_FALSE(alive);
}

// Dropped from 3 units with the drowning line out of reach: the ball plunges, bobs and
// comes to rest at the surface, riding its rise and fall.
TEST_F(WaterAndCrushers, ADroppedBallBobsAndComesToRestAtTheSurface) {
    Load("enemies/floor.json");
    Water2DEffects* water = Pool();
    water->WaterLevel->transform().setPosition(eng::Vec3(12, -10, 0));
    eng::SceneObject* ball = Spawn("prefabs/balls/Pellino.json", {12, 7});
    float deepest = 1e9f, lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 600; ++i) {
        Frames(1);
        float y = ball->transform().position().y;
        deepest = std::min(deepest, y);
        if (i >= 420) lo = std::min(lo, y), hi = std::max(hi, y);
    }
    EXPECT_LT(deepest, 3.0f);  // it went well under before coming back up
    EXPECT_GT(lo, 3.65f);      // and in its last three seconds it floats at the surface
    EXPECT_LT(hi, 4.1f);
}
