// The hedgehog and the mushroom on a floor: curling, rolling, turning, jumping, sleeping,
// waking and hopping, with the templates the game ships.
#include <cmath>
#include <vector>

#include "core/Boss.h"
#include "enemies/EnemyContract.h"
#include "enemies/EnemyWorld.h"
#include "enemies/HedgehogEnemy.h"
#include "enemies/MushroomEnemy.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"

using eng::Vec2;

namespace {

// A stand-in for the first boss: the walkers only ask whether the first boss is there.
class FirstBossStandIn : public eng::Behaviour, public Boss {
public:
    int BossNumber() const override { return 1; }
    const eng::TypeInfo& type() const override {
        static eng::TypeInfo info = [] {
            eng::TypeInfo i;
            i.name = "LevelBoss";
            i.fields = std::make_shared<eng::FieldTableBase>();
            return i;
        }();
        return info;
    }
};

}  // namespace

class RollingSleepingTest : public EnemyWorld {
protected:
    HedgehogEnemy* Hedgehog(Vec2 at = {0, 0.47f}) {
        return Spawn("prefabs/enemies/HedgehogEnemy.json", at)->GetComponent<HedgehogEnemy>();
    }
    MushroomEnemy* Mushroom(Vec2 at = {0, 0.62f}) {
        return Spawn("prefabs/enemies/MushroomEnemy.json", at)->GetComponent<MushroomEnemy>();
    }
    // Something tagged like the ball on the ball's layer, standing still.
    eng::SceneObject* BallStandIn(float x, float size = 0.5f) {
        eng::SceneObject* o = eng::Scene::Current().CreateObject("Seen");
        o->tag = "Player";
        o->layer = 10;
        o->transform().setPosition(Vec2(x, size / 2));
        o->AddComponent<eng::BoxCollider>()->size = {size, size};
        return o;
    }
    static float X(eng::Component* c) { return c->transform()->position().x; }
};

TEST_F(RollingSleepingTest, HedgehogCurlsStillUntilTheAnimationEndsThenRollsTenSecondsPastLastSight) {
    Load("enemies/floor.json");
    HedgehogEnemy* h = Hedgehog();
    eng::SceneObject* ball = BallStandIn(-8);  // ahead of a hedgehog that faces left
    Frames(2);
    ASSERT_TRUE(h->isAttack);
    EXPECT_FALSE(h->isRolling);
    ball->SetActive(false);  // out of sight from now on
    float x0 = X(h);
    double seen = Now();
    while (!h->isRolling && Now() - seen < 2) Frames(1);
    // The curl-up clip is 0.45 s long and calls RollingActive at its end.
    EXPECT_NEAR(Now() - seen, 0.45, 0.05);
    EXPECT_NEAR(X(h), x0, 1e-3);  // it stood still while curling
    float xRoll = X(h);
    Seconds(1);
    EXPECT_NEAR(xRoll - X(h), h->RunSpeed + 0.1f, 0.05f);
    while (h->isAttack && Now() - seen < 15) Frames(1);
    // Ten seconds of rolling after the last sight (the sight timer only runs while rolling).
    EXPECT_NEAR(Now() - seen, 0.45 + 10, 0.1);
    EXPECT_FALSE(h->isRolling);
    EXPECT_TRUE(h->Animator->IsInState("Walk"));
}

TEST_F(RollingSleepingTest, HardHedgehogTurnsOnALiveBallBehindIt) {
    Load("enemies/floor.json");
    HedgehogEnemy* h = Hedgehog();
    h->HardEnemy = true;
    h->isWalk = false;
    BallStandIn(5);  // behind a hedgehog that faces left
    Frames(2);
    EXPECT_FALSE(h->isWalkingLeft);
    EXPECT_TRUE(h->isAttack);
    EXPECT_LT(h->transform()->localScale().x, 0);  // now faces right
}

TEST_F(RollingSleepingTest, ExtraHardHedgehogJumpsAtACloseBallAtMostEveryTwoSeconds) {
    Load("enemies/floor.json");
    HedgehogEnemy* h = Hedgehog();
    h->xLHardEnemy = true;
    h->isWalk = false;
    h->GetComponent<eng::Animator>()->setEnabled(false);  // it stays curled up, so it keeps its distance
    BallStandIn(-3.5f);
    Frames(1);
    std::vector<double> jumps;
    bool was = false;
    double t0 = Now();
    for (int i = 0; i < 12 * 60; ++i) {
        Frames(1);
        if (h->isJump && !was) {
            jumps.push_back(Now() - t0);
            eng::Vec2 v = h->Rb->velocity();
            // The frame's gravity step has already pulled a little off the upward speed.
            EXPECT_GE(v.x, -1.88f - 0.01f);
            EXPECT_LE(v.x, 0.01f);
            EXPECT_GE(v.y, 3.25f - 0.3f);
            EXPECT_LE(v.y, 6.0f);
        }
        was = h->isJump;
    }
    ASSERT_GE(jumps.size(), 2u);
    EXPECT_GE(jumps[0], 5.0 - 0.05);  // the first jump waits out the initial 5 s
    for (size_t i = 1; i < jumps.size(); ++i) EXPECT_GE(jumps[i] - jumps[i - 1], 2.0 - 0.02);
}

TEST_F(RollingSleepingTest, HedgehogStepTurnKeepsTheDelayAndAWallRestartsIt) {
    // The low ray (0.5) reaches further than the high one (0.4): a wall is met as a step
    // unless the delay runs out once the hedgehog is within the high ray's reach.
    struct Case { const char* what; float height; float startX; bool restartsDelay; };
    for (Case c : {Case{"step", 0.35f, 0, false}, Case{"wall", 1.5f, -1.0f, true}}) {
        SCOPED_TRACE(c.what);
        SetUp();
        Load("enemies/floor.json");
        eng::SceneObject* block = eng::Scene::Current().CreateObject("Block");
        block->layer = 8;
        block->transform().setPosition(Vec2(-2, c.height / 2));
        block->AddComponent<eng::BoxCollider>()->size = {0.5f, c.height};
        HedgehogEnemy* h = Hedgehog({c.startX, 0.47f});
        h->turnTimer = 0;
        while (h->isWalkingLeft && Now() < 5) Frames(1);
        ASSERT_FALSE(h->isWalkingLeft);
        if (c.restartsDelay) EXPECT_GT(h->turnTimer, h->TurnTime - 0.05f);
        else EXPECT_LT(h->turnTimer, 0);
    }
}

// The ground ends at x = -2 and a wall stands just beyond it: a hedgehog whose foot is past
// the edge while its high ray meets the wall turns twice in one frame, so it walks on.
TEST_F(RollingSleepingTest, WallAboveALedgeFiresBothTurnsWhichCancel) {
    Load("enemies/ledge.json");
    HedgehogEnemy* h = Hedgehog({-1.4f, 0.47f});
    h->isWalk = false;
    h->turnTimer = 0;
    Frames(1);
    EXPECT_TRUE(h->isWalkingLeft);
    EXPECT_FLOAT_EQ(h->turnTimer, h->TurnTime);  // both turns restarted the delay
}

TEST_F(RollingSleepingTest, HedgehogDiesAtTheFirstStompAndPaysOnlyWithoutAFirstBoss) {
    for (bool boss : {false, true}) {
        SCOPED_TRACE(boss ? "first boss" : "no boss");
        SetUp();
        Load("enemies/floor.json");
        if (boss) eng::Scene::Current().CreateObject("Boss")->AddComponent(std::make_unique<FirstBossStandIn>());
        HedgehogEnemy* h = Hedgehog();
        Frames(1);
        ASSERT_TRUE(enemies::KillEnemy(h->gameObject(), enemies::Caller::Stomp));
        EXPECT_TRUE(h->isDeath);
        EXPECT_EQ(Coins(), boss ? 0 : 250);
        EXPECT_EQ(CountNamed("OdulText"), boss ? 0 : 1);
    }
}

TEST_F(RollingSleepingTest, MushroomSleepsFarWakesNearAndHopsOneSecondLater) {
    Load("enemies/floor.json");
    eng::SceneObject* ball = BallStandIn(10);
    MushroomEnemy* m = Mushroom();
    ASSERT_TRUE(m->distanceAttack);
    ASSERT_EQ(m->DormantSecond, 6);
    Frames(2);
    EXPECT_TRUE(m->isDormant);
    Seconds(0.5);
    EXPECT_TRUE(m->Animator->IsInState("Sleep"));
    float meter = m->distanceAttackMeter;
    ball->transform().setPosition(Vec2(X(m) + meter + 0.1f, 0.25f));
    Seconds(0.5);
    EXPECT_TRUE(m->isDormant);  // still just out of reach
    ball->transform().setPosition(Vec2(X(m) + meter - 0.1f, 0.25f));
    Frames(1);
    EXPECT_FALSE(m->isDormant);
    EXPECT_TRUE(m->isMove);
    double woke = Now();
    while (!m->Animator->GetBool("isMove") && Now() - woke < 3) Frames(1);
    EXPECT_NEAR(Now() - woke, 1.0, 0.05);
    Frames(2);
    EXPECT_TRUE(m->Animator->IsInState("Walk"));
    ball->transform().setPosition(Vec2(X(m) + meter + 0.1f, 0.25f));
    Frames(1);
    EXPECT_TRUE(m->isDormant);
    EXPECT_FALSE(m->isMove);
}

TEST_F(RollingSleepingTest, MushroomMovesOnlyAtItsWalkAnimationsHops) {
    Load("enemies/floor.json");
    MushroomEnemy* m = Mushroom();
    m->distanceAttack = false;  // hops all the time
    Frames(1);
    std::vector<double> hops;
    float lastVx = 0;
    double t0 = Now();
    for (int i = 0; i < 3 * 60; ++i) {
        Frames(1);
        float vx = m->Rb->velocity().x;
        if (vx < lastVx - 0.5f) hops.push_back(Now() - t0);  // a kick to the left
        lastVx = vx;
    }
    // The walk clip is 0.8 s long and hops 0.2 s into each pass.
    ASSERT_GE(hops.size(), 3u);
    EXPECT_NEAR(hops[0], 0.2, 0.05);
    for (size_t i = 1; i < hops.size(); ++i) EXPECT_NEAR(hops[i] - hops[i - 1], 0.8, 0.04);
    EXPECT_LT(X(m), -1.0f);  // the hops carried it left

    // Without its animation it never moves.
    m->Animator->setEnabled(false);
    m->Rb->setVelocity({0, 0});
    Seconds(0.5);
    float x = X(m);
    Seconds(2);
    EXPECT_NEAR(X(m), x, 1e-3);
}
