// The piranha on its shipped template, in the shipped water: a lurking fish leaps only when
// the ball is near, leaps lower out of the water and dies at its third dry check; a
// swimming fish stranded on dry ground dies after 12 s. Both pay 250.
#include <cmath>

#include "enemies/EnemyContract.h"
#include "enemies/EnemyWorld.h"
#include "enemies/PiranaFishEnemy.h"
#include "engine/physics/BoxCollider.h"

class PiranaTest : public EnemyWorld {
protected:
    PiranaFishEnemy* Fish(eng::Vec2 at, bool swimming) {
        auto* f = Spawn("prefabs/enemies/PiranaFishEnemy.json", at)->GetComponent<PiranaFishEnemy>();
        f->contraSwimming = swimming;
        return f;
    }
    eng::SceneObject* Ball(eng::Vec2 at) { return Spawn("prefabs/balls/Pellino.json", at); }
    // The highest upward speed the fish reaches over `s` seconds.
    float FastestRise(PiranaFishEnemy* f, double s) {
        float best = 0;
        for (int i = 0; i < int(s * 60); ++i) {
            Frames(1);
            best = std::max(best, f->GetComponent<eng::Rigidbody>()->velocity().y);
        }
        return best;
    }
};

TEST_F(PiranaTest, ALurkingFishWithTheBallFarAwayNeverLeaps) {
    Load("enemies/floor.json");
    Spawn("prefabs/objects/Water.json", {-15, 3});
    Ball({20, 1});
    PiranaFishEnemy* fish = Fish({-15, 2.6f}, false);
    EXPECT_LT(FastestRise(fish, 9), 3);
    EXPECT_GT(fish->distanceWithCharacter, 30);
    EXPECT_FALSE(fish->isDeath);
}

TEST_F(PiranaTest, ALurkingFishInTheWaterLeapsAtTheNearBallAndStaysAlive) {
    Load("enemies/floor.json");
    Spawn("prefabs/objects/Water.json", {-15, 3});
    Ball({-12, 1});
    PiranaFishEnemy* fish = Fish({-15, 2.6f}, false);
    Seconds(1);  // it floats up to the surface
    EXPECT_GT(FastestRise(fish, 3), 8);
    EXPECT_EQ(fish->suSayac, 0);
    EXPECT_FLOAT_EQ(fish->YJump, 10);
    EXPECT_FALSE(fish->isDeath);
}

TEST_F(PiranaTest, ALurkingFishOnDryGroundLeapsLowerAndDiesAtTheThirdCheck) {
    Load("enemies/floor.json");
    Ball({12, 1});  // out of the leaping fish's way: a hit would throw the ball far off
    PiranaFishEnemy* fish = Fish({0, 0.3f}, false);
    fish->distanceAttackMeter = 30;
    eng::Ref<eng::SceneObject> alive(fish->gameObject());
    int coins = Coins();
    Seconds(1.5);  // the first check: out of the water once, a full leap
    EXPECT_EQ(fish->suSayac, 1);
    EXPECT_FLOAT_EQ(fish->YJump, 10);
    Seconds(6.5);  // the second: half height
    EXPECT_EQ(fish->suSayac, 2);
    EXPECT_FLOAT_EQ(fish->YJump, 5);
    EXPECT_FALSE(fish->isDeath);
    // The third: dead and paid. Watched frame by frame, since the dead fish is removed soon
    // after and must not be read once it is gone.
    bool died = false;
    for (int frame = 0; frame < 7 * 60 && alive; ++frame) {
        Frames(1);
        if (alive && fish->isDeath) died = true;
    }
    EXPECT_TRUE(died);
    EXPECT_EQ(Coins(), coins + 250);
    Seconds(1);
    EXPECT_FALSE(alive);
}

TEST_F(PiranaTest, ASwimmingFishStrandedOnDryGroundDiesAfter12Seconds) {
    Load("enemies/floor.json");
    PiranaFishEnemy* fish = Fish({0, 0.3f}, true);
    int coins = Coins();
    Seconds(11.8);
    EXPECT_FALSE(fish->isDeath);
    EXPECT_GT(fish->suTimer, 11.5f);
    Seconds(0.4);
    EXPECT_TRUE(fish->isDeath);
    EXPECT_EQ(Coins(), coins + 250);
}

TEST_F(PiranaTest, ASwimmingFishInTheWaterSwimsAndIsNeverStranded) {
    Load("enemies/floor.json");
    Spawn("prefabs/objects/Water.json", {-15, 3});
    PiranaFishEnemy* fish = Fish({-17, 1.5f}, true);
    Seconds(0.2);
    float x0 = fish->transform()->position().x;
    Seconds(1);
    EXPECT_NEAR(fish->transform()->position().x - x0, 1.5f, 0.1f);
    EXPECT_EQ(fish->suTimer, 0);
}

TEST_F(PiranaTest, ASwimmingFishTurnsWhereItsEyeReachesAWall) {
    Load("enemies/floor.json");
    Spawn("prefabs/objects/Water.json", {-15, 3});
    eng::SceneObject* wall = eng::Scene::Current().CreateObject("Wall");
    wall->tag = "Zemin";
    wall->layer = 8;
    wall->transform().setPosition({-12, 2, 0});  // its face at x -12.5
    wall->AddComponent<eng::BoxCollider>()->size = {1, 4};
    PiranaFishEnemy* fish = Fish({-15, 1.5f}, true);
    float nearest = -1e9f;
    for (int i = 0; i < 4 * 60; ++i) {
        Frames(1);
        nearest = std::max(nearest, fish->transform()->position().x);
    }
    EXPECT_FALSE(fish->isSwimUp);
    EXPECT_LT(fish->transform()->localScale().x, 0);
    EXPECT_NEAR(nearest, -12.5f - 0.45f, 0.1f);  // it turned as its eye reached the wall
    EXPECT_LT(fish->transform()->position().x, nearest - 1);
}

TEST_F(PiranaTest, OnlyACrusherReachesThePiranha) {
    Load("enemies/floor.json");
    PiranaFishEnemy* fish = Fish({0, 0.3f}, true);
    Frames(2);
    EXPECT_FALSE(enemies::StompEnemy(fish->gameObject(), [] {}));
    EXPECT_FALSE(fish->isDeath);
    EXPECT_TRUE(enemies::CrushEnemy(fish->gameObject(), 100));
    EXPECT_TRUE(fish->isDeath);
}
