// The cannon plant, its seeds and the carnivorous plant, with the shipped templates:
// when they decide to fire, when the seed leaves, where it goes, bites and rewards.
#include <cmath>

#include "core/Boss.h"
#include "enemies/CanonPlantEnemy.h"
#include "enemies/CarnivorPlantEnemy.h"
#include "enemies/EnemyContract.h"
#include "enemies/EnemyWorld.h"
#include "enemies/SeedAmmo.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"

using eng::Vec2;

namespace {

// Checks plants by stepping the world frame by frame and reading the animator's state, the seeds
// in the scene and the coins. A plant is spawned and its fields set before the next frame runs,
// then the helpers of PlantTest wait for a seed and read its velocity. Tests that loop over cases
// rebuild the whole world for each, so that no seed or coin is carried over. The boss here only
// has to exist and answer with its number.
class BossStandIn : public eng::Behaviour, public Boss {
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

class PlantTest : public EnemyWorld {
protected:
    CanonPlantEnemy* Canon(Vec2 at = {0, 0}) {
        return Spawn("prefabs/enemies/CanonPlantEnemy.json", at)->GetComponent<CanonPlantEnemy>();
    }
    CarnivorPlantEnemy* Carnivor(Vec2 at = {0, 0}) {
        return Spawn("prefabs/enemies/CarnivorPlantEnemy.json", at)->GetComponent<CarnivorPlantEnemy>();
    }
    // No rigidbody is added, so it stays where it is put and a test moves it through its
    // transform.
    eng::SceneObject* BallStandIn(Vec2 at) {
        eng::SceneObject* o = eng::Scene::Current().CreateObject("Seen");
        o->tag = "Player";
        o->layer = 10;
        o->transform().setPosition(at);
        o->AddComponent<eng::BoxCollider>()->size = {0.8f, 0.8f};
        return o;
    }
    // Seeds already queued for destruction are passed over, as they can still be in the object
    // list.
    eng::SceneObject* FirstSeed() {
        for (auto& o : eng::Scene::Current().objects())
            if (o->name == "SeedAmmo" && !o->destroyQueued()) return o.get();
        return nullptr;
    }
    // Steps until a seed appears (at most `seconds`); the time it took, or -1.
    double UntilSeed(double seconds) {
        // A seed that is already out gives 0, not a fresh wait, so callers that assert a result
        // above 0 also require that none was there at the start.
        double t0 = Now();
        while (!FirstSeed() && Now() - t0 < seconds) Frames(1);
        return FirstSeed() ? Now() - t0 : -1;
    }
    static Vec2 SeedVelocity(eng::SceneObject* s) { return s->GetComponent<eng::Rigidbody>()->velocity(); }
};

TEST_F(PlantTest, CannonPlantDecidesEveryFireRateAndTheSeedLeavesAtTheAnimationEvent) {
    Load("enemies/floor.json");
    CanonPlantEnemy* p = Canon();
    p->fireRate = 2;
    Frames(1);
    double t0 = Now();
    eng::Animator* anim = p->GetComponent<eng::Animator>();
    while (!anim->IsInState("FireSol") && Now() - t0 < 3) Frames(1);
    double decided = Now() - t0;
    EXPECT_NEAR(decided, 2.0, 0.05);  // the first decision comes a full fireRate after it became active
    EXPECT_EQ(FirstSeed(), nullptr);  // the trigger is set, the seed not yet out
    // Counted from the decision, not from t0, so it is the delay of the animation alone.
    double out = UntilSeed(1);
    EXPECT_NEAR(out, 0.25, 0.04);  // the fire clip's event
    Vec2 v = SeedVelocity(FirstSeed());
    EXPECT_LT(v.x, -5.5f);  // spat forward (left at a positive scale), straight
    EXPECT_NEAR(v.y, 0, 0.01f);
    // The next decision is one fireRate after the first.
    double t1 = Now();
    while (anim->IsInState("FireSol") && Now() - t1 < 3) Frames(1);
    while (!anim->IsInState("FireSol") && Now() - t1 < 3) Frames(1);
    // t1 was taken when the seed left, so the delay before that is added back to get decision to
    // decision: about 1.75 + 0.25 = 2 s. The first loop waits for the old shot's state to end, or
    // the second would stop at once on the same shot.
    EXPECT_NEAR(Now() - t1 + out, 2.0, 0.05);
}

TEST_F(PlantTest, CannonPlantFiresOnlyWhenAllowedAndWhenItSeesTheBallIfItMustSee) {
    struct Case { const char* what; bool loop; bool mustSee; bool ballInSight; bool fires; };
    // Both cases with the loop off have the ball in sight, so a missing ball can't be what keeps
    // the plant quiet.
    for (Case c : {Case{"loop off", false, false, true, false}, Case{"loop off, must see", false, true, true, false},
                   Case{"loop", true, false, false, true}, Case{"must see, sees", true, true, true, true},
                   Case{"must see, nothing", true, true, false, false}}) {
        SCOPED_TRACE(c.what);
        SetUp();
        Load("enemies/floor.json");
        if (c.ballInSight) BallStandIn({-5, 1});
        CanonPlantEnemy* p = Canon();
        p->fireRate = 0.5f;
        p->isLoopFire = c.loop;
        p->isSeePlayerFire = c.mustSee;
        // Long enough for a shot: a decision at 0.5 s and the seed about 0.25 s later.
        Seconds(1.5);
        EXPECT_EQ(CountNamed("SeedAmmo") > 0, c.fires);
    }
}

TEST_F(PlantTest, HardCannonPlantFacingRightAimsOnlyAtABallMoreThanThreeUnitsAhead) {
    struct Case { float ballX; bool aimed; };
    // The plant stands at x 0, so ballX is also the signed distance: 5 is far enough ahead, 2.5 is
    // too close and -5 is behind.
    for (Case c : {Case{5, true}, Case{2.5f, false}, Case{-5, false}}) {
        SCOPED_TRACE("ball at x " + std::to_string(c.ballX));
        SetUp();
        Load("enemies/floor.json");
        BallStandIn({c.ballX, 3});
        CanonPlantEnemy* p = Canon();
        p->sagaYatik = true;
        p->HardEnemy = true;
        p->fireRate = 0.2f;
        ASSERT_GT(UntilSeed(1), 0);
        Vec2 v = SeedVelocity(FirstSeed());
        EXPECT_EQ(p->enemyAttackAI, c.aimed);
        EXPECT_GT(v.x, 0);  // always towards its front
        if (c.aimed) {
            Vec2 to = Vec2(c.ballX, 3) - p->transform()->position().xy();
            // Compares slopes, so the speed doesn't matter. With the plant at the origin and the
            // ball at (5, 3) the slope is 0.6.
            EXPECT_NEAR(v.y / v.x, to.y / to.x, 0.02f);
        } else {
            EXPECT_NEAR(v.y, 0, 0.01f);
        }
    }
}

TEST_F(PlantTest, VerticalCannonPlantFiresUpOrDownWhenHungUpsideDown) {
    for (float sy : {1.0f, -1.0f}) {
        SCOPED_TRACE(sy > 0 ? "standing" : "hanging");
        SetUp();
        Load("enemies/floor.json");
        // Hung at height 8, the plant has room below it for the downward shot.
        CanonPlantEnemy* p = Canon({0, sy > 0 ? 0.0f : 8.0f});
        p->transform()->setLocalScale(eng::Vec3(1, sy, 1));
        p->dikeyPozisyon = true;
        p->fireRate = 0.2f;
        ASSERT_GT(UntilSeed(1), 0);
        Vec2 v = SeedVelocity(FirstSeed());
        EXPECT_NEAR(v.x, 0, 0.01f);
        // Multiplying by the sign lets one check serve both ways: a hanging plant's -6 times -1 is
        // 6, which passes.
        EXPECT_GT(v.y * sy, 5.5f);
    }
}

TEST_F(PlantTest, SeedBurstsOnTheGroundIntoOneImpactAndAnUnspentSeedRemovesItself) {
    Load("enemies/floor.json");
    eng::SceneObject* s = Spawn("prefabs/enemies/SeedAmmo.json", {0, 1});
    // The reference turns false once the seed is gone, while the plain pointer must not be read
    // after that.
    eng::Ref<eng::SceneObject> seed(s);
    s->GetComponent<eng::Rigidbody>()->setVelocity({0, -6});
    Seconds(0.45);  // it meets the ground after about 0.15 s and goes 0.15 s later
    // The sum accepts either kind of impact, but not both and not two of one.
    EXPECT_EQ(CountNamed("SeedImpactDust") + CountNamed("SeedImpactShards"), 1);
    EXPECT_FALSE(seed);

    // Starts high and moves sideways, to keep the ground from ending it before its time is up.
    eng::Ref<eng::SceneObject> flying(Spawn("prefabs/enemies/SeedAmmo.json", {0, 5}));
    flying->GetComponent<eng::Rigidbody>()->setVelocity({1, 0});
    float life = flying->GetComponent<SeedAmmo>()->DestroyTime;
    // Checked 0.1 s before and 0.1 s after the template's own lifetime, so the test follows a
    // changed DestroyTime.
    Seconds(life - 0.1);
    EXPECT_TRUE(flying);
    Seconds(0.2);
    EXPECT_FALSE(flying);
}

TEST_F(PlantTest, CarnivorousPlantBitesWhileTheBallIsNearHorizontallyAtAnyHeight) {
    Load("enemies/floor.json");
    eng::SceneObject* ball = BallStandIn({10, 1});
    CarnivorPlantEnemy* p = Carnivor();
    ASSERT_EQ(p->distanceAttackMeter, 3);
    eng::Animator* anim = p->GetComponent<eng::Animator>();
    struct Case { Vec2 at; bool bites; };
    // The first ball is over 6 units away in a straight line but only 2.9 along x, and it still
    // gets bitten at. The last one is on the other side, so the distance counts without its sign.
    for (Case c : {Case{{2.9f, 6}, true}, Case{{3.1f, 1}, false}, Case{{-2.5f, 1}, true}}) {
        ball->transform().setPosition(c.at);
        Frames(2);
        EXPECT_EQ(anim->GetBool("solAttack"), c.bites) << c.at.x;
        EXPECT_EQ(anim->IsInState("SolBite"), c.bites) << c.at.x;
    }
}

TEST_F(PlantTest, StompedPlantsPayEvenInABossFight) {
    for (const char* prefab : {"prefabs/enemies/CanonPlantEnemy.json", "prefabs/enemies/CarnivorPlantEnemy.json"}) {
        SCOPED_TRACE(prefab);
        SetUp();
        Load("enemies/floor.json");
        // With a first boss in the scene a stomped hedgehog pays nothing, so the 250 below shows
        // that plants don't follow that rule.
        eng::Scene::Current().CreateObject("Boss")->AddComponent(std::make_unique<BossStandIn>());
        eng::SceneObject* o = Spawn(prefab, {0, 0});
        eng::Ref<eng::SceneObject> plant(o);
        Frames(1);
        bool bounced = false;
        ASSERT_TRUE(enemies::StompEnemy(o, [&] { bounced = true; }));
        EXPECT_TRUE(bounced);
        EXPECT_EQ(Coins(), 250);
        // Looks at 0.4 s and again at 0.5 s, on either side of the removal.
        Seconds(0.4);
        EXPECT_TRUE(plant);
        Seconds(0.1);
        EXPECT_FALSE(plant);  // gone 0.45 s after the kill
    }
}
