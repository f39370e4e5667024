// The bat on its shipped template: a hovering bat stays put but rises off the ground, a
// wall just within reach turns it at once, the ball ahead makes it chase for 10 s, and a
// stomp kills it and pays 250.
#include <cmath>

#include "enemies/BatEnemy.h"
#include "enemies/EnemyContract.h"
#include "enemies/EnemyWorld.h"
#include "engine/physics/BoxCollider.h"

class BatTest : public EnemyWorld {
protected:
    BatEnemy* Bat(eng::Vec2 at) { return Spawn("prefabs/enemies/BatEnemy.json", at)->GetComponent<BatEnemy>(); }
    eng::SceneObject* Ball(eng::Vec2 at) { return Spawn("prefabs/balls/Pellino.json", at); }
    // A "Zemin" wall of the fixture's ground layer, 1 wide and 10 high, centred at x.
    void Wall(float x) {
        eng::SceneObject* o = eng::Scene::Current().CreateObject("Wall");
        o->tag = "Zemin";
        o->layer = 8;
        o->transform().setPosition({x, 5, 0});
        o->AddComponent<eng::BoxCollider>()->size = {1, 10};
    }
};

TEST_F(BatTest, AHoveringBatStaysPutButRisesOffTheGround) {
    Load("enemies/floor.json");
    BatEnemy* bat = Bat({0, 0.3f});
    bat->contraFlying = false;
    Seconds(3);
    eng::Vec3 p = bat->transform()->position();
    EXPECT_EQ(p.x, 0);
    EXPECT_NEAR(p.y, 0.6f, 0.05f);  // just clear of the 0.6 ground ray
    Seconds(2);
    EXPECT_NEAR(bat->transform()->position().y, p.y, 1e-4);
}

TEST_F(BatTest, AFlyingBatStartsRightwardsAndTurnsAtAWall) {
    Load("enemies/floor.json");
    Wall(6);
    BatEnemy* bat = Bat({0, 3});
    Seconds(1);
    EXPECT_GT(bat->transform()->position().x, 1.2f);
    EXPECT_FALSE(bat->isFlyUp);
    Seconds(6);
    EXPECT_TRUE(bat->isFlyUp);
    EXPECT_LT(bat->transform()->position().x, 5.5f - 1.35f + 0.2f);  // it never came nearer than the near ray
}

TEST_F(BatTest, AWallBetweenTheTwoRaysTurnsItAtOnceWithoutRestartingTheDelay) {
    Load("enemies/floor.json");
    Wall(-2);  // its face 1.5 ahead of a hovering bat, which faces left as placed: beyond the near ray, within the far one
    BatEnemy* bat = Bat({0, 3});
    bat->contraFlying = false;
    bat->turnTimer = 0;
    Frames(1);
    EXPECT_TRUE(bat->isFlyUp);
    EXPECT_LE(bat->turnTimer, 0);
}

TEST_F(BatTest, TheBallAheadMakesItChaseUntil10SecondsOutOfSight) {
    Load("enemies/floor.json");
    eng::SceneObject* ball = Ball({-6, 0.5f});  // ahead of a hovering bat, which faces left as placed
    BatEnemy* bat = Bat({0, 0.8f});
    bat->contraFlying = false;  // hovering, so the chase is the only change
    Frames(2);
    EXPECT_TRUE(bat->FlyRun);
    ball->GetComponent<eng::Rigidbody>()->setPosition({20, 0.5f});
    Seconds(9.5);
    EXPECT_TRUE(bat->FlyRun);
    Seconds(1);
    EXPECT_FALSE(bat->FlyRun);
}

TEST_F(BatTest, AStompKillsItOnceAndPays250) {
    Load("enemies/floor.json");
    BatEnemy* bat = Bat({0, 3});
    eng::Ref<eng::SceneObject> alive(bat->gameObject());
    Frames(2);
    int coins = Coins();
    EXPECT_TRUE(enemies::StompEnemy(bat->gameObject(), [] {}));
    EXPECT_TRUE(bat->isDeath);
    EXPECT_FALSE(bat->Coll->enabled());
    bat->EnemyKill(0);
    EXPECT_EQ(Coins(), coins + 250);
    Seconds(1);
    EXPECT_FALSE(alive);
}
