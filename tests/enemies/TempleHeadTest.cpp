// The temple head with its shipped template: the eyes' pair of stakes, the mouth's seed,
// the random pick, when it looks before it fires, the head turned face down, and that
// nothing can kill it.
#include <cmath>

#include "enemies/EnemyContract.h"
#include "enemies/EnemyWorld.h"
#include "enemies/TempleShootingEnemy.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"

using eng::Vec2;

// Drives a temple head through its fire cycle and judges it by the ammo objects found in the
// scene. Head() spawns it with a fixed choice of weapon and a short fire interval, a test adjusts
// the flags before time runs, and Velocities() reads how fast the shots fly. Timing matters: a
// shot leaves only when its clip reaches the release frame, some time after the head has decided
// to fire.
class TempleHeadTest : public EnemyWorld {
protected:
    TempleShootingEnemy* Head(Vec2 at = {0, 3}) {
        auto* h = Spawn("prefabs/enemies/TempleShootingEnemy.json", at)->GetComponent<TempleShootingEnemy>();
        // With the draw off, eyesFire alone picks the weapon, so a test knows which ammo to
        // expect.
        h->RandomFire = false;
        h->fireRate = 0.5f;
        return h;
    }
    std::vector<Vec2> Velocities(const std::string& name) {
        std::vector<Vec2> v;
        // An object queued for destruction can still be in the list, so it is skipped. Whatever
        // matches the name must carry a Rigidbody, as the pointer is used unchecked.
        for (auto& o : eng::Scene::Current().objects())
            if (o->name == name && !o->destroyQueued()) v.push_back(o->GetComponent<eng::Rigidbody>()->velocity());
        return v;
    }
};

TEST_F(TempleHeadTest, EyesThrowAPairTheSecondFasterAndHigherAndTheMouthOneSeed) {
    for (bool eyes : {true, false}) {
        SCOPED_TRACE(eyes ? "eyes" : "mouth");
        // Starts a new world for this pass, so shots left from the eyes pass are not counted in
        // the mouth pass.
        SetUp();
        Load("enemies/floor.json");
        TempleShootingEnemy* h = Head();
        h->eyesFire = eyes;
        float fs = h->fireSpeed;
        Seconds(0.5 + 0.25);  // decided, the clip not yet at its release frame
        EXPECT_EQ(CountNamed("WoodAmmoSol") + CountNamed("SeedAmmo"), 0);
        Seconds(0.1);
        if (eyes) {
            std::vector<Vec2> v = Velocities("WoodAmmoSol");
            ASSERT_EQ(v.size(), 2u);
            // Scene order does not say which stake is which, so the flat one is put first by its
            // lower vertical speed. The 0.01 tolerance is tight enough to tell the two speeds,
            // 0.03 apart, from each other.
            if (v[0].y > v[1].y) std::swap(v[0], v[1]);
            EXPECT_NEAR(v[0].x, -fs, 0.01f);
            EXPECT_NEAR(v[0].y, 0, 0.01f);
            EXPECT_NEAR(v[1].x, -(fs + 0.03f), 0.01f);
            EXPECT_NEAR(v[1].y, 0.1f * (fs + 0.03f), 0.01f);
            EXPECT_EQ(CountNamed("SeedAmmo"), 0);
        } else {
            std::vector<Vec2> v = Velocities("SeedAmmo");
            ASSERT_EQ(v.size(), 1u);
            EXPECT_NEAR(v[0].x, -fs, 0.01f);
            EXPECT_NEAR(v[0].y, 0.05f * fs, 0.01f);
            EXPECT_EQ(CountNamed("WoodAmmoSol"), 0);
        }
    }
}

TEST_F(TempleHeadTest, RandomFireDrawsEyesOrMouthAtEveryShot) {
    Load("enemies/floor.json");
    TempleShootingEnemy* h = Head();
    h->RandomFire = true;
    h->fireRate = 0.6f;
    eng::Animator* a = h->GetComponent<eng::Animator>();
    int eyes = 0, mouth = 0;
    bool wasEyes = false, wasMouth = false;
    for (int i = 0; i < 30 * 60; ++i) {
        Frames(1);
        bool e = a->IsInState("FireEyes"), m = a->IsInState("FireMouth");
        // Counts only the frame in which the state is entered, since a clip stays in its state for
        // many frames.
        eyes += e && !wasEyes;
        mouth += m && !wasMouth;
        wasEyes = e;
        wasMouth = m;
    }
    EXPECT_GE(eyes + mouth, 45);  // one shot every 0.6 s for 30 s
    // About 50 shots are expected (30 / 0.6). With an even draw each side gets around 25, so 10 or
    // fewer is very unlikely to happen by chance.
    EXPECT_GT(eyes, 10);
    EXPECT_GT(mouth, 10);
}

TEST_F(TempleHeadTest, WithoutLoopFireItFiresOnlyWhenItMustLookAndSeesTheBall) {
    struct Case { const char* what; bool mustSee; bool ball; bool fires; };
    for (Case c : {Case{"no looking", false, true, false}, Case{"looks, sees", true, true, true},
                   Case{"looks, nothing", true, false, false}}) {
        SCOPED_TRACE(c.what);
        SetUp();
        Load("enemies/floor.json");
        if (c.ball) {
            eng::SceneObject* o = eng::Scene::Current().CreateObject("Seen");
            o->tag = "Player";
            o->layer = 10;
            o->transform().setPosition(Vec2(-5, 3));
            o->AddComponent<eng::BoxCollider>()->size = {0.8f, 0.8f};
        }
        TempleShootingEnemy* h = Head();
        h->isLoopFire = false;
        h->isSeePlayerFire = c.mustSee;
        Seconds(1.5);
        // Only the eyes' ammo is counted, so this relies on the template having eyesFire switched
        // on.
        EXPECT_EQ(CountNamed("WoodAmmoSol") > 0, c.fires);
    }
}

TEST_F(TempleHeadTest, AHeadTurnedFaceDownSpitsItsSeedStraightDown) {
    Load("enemies/floor.json");
    TempleShootingEnemy* h = Head({0, 6});
    h->eyesFire = false;
    h->transform()->setRotation(270);
    Seconds(1);
    std::vector<Vec2> v = Velocities("SeedAmmo");
    ASSERT_EQ(v.size(), 1u);
    // The whole fireSpeed goes into the fall; the small upward share of the upright shot (0.05 of
    // fireSpeed) is not expected here.
    EXPECT_NEAR(v[0].x, 0, 0.01f);
    EXPECT_NEAR(v[0].y, -h->fireSpeed, 0.01f);
}

TEST_F(TempleHeadTest, NothingInTheGameKillsIt) {
    Load("enemies/floor.json");
    TempleShootingEnemy* h = Head();
    Frames(1);
    bool bounced = false;
    EXPECT_FALSE(enemies::StompEnemy(h->gameObject(), [&] { bounced = true; }));
    EXPECT_FALSE(enemies::CrushEnemy(h->gameObject(), 100));
    EXPECT_FALSE(bounced);
    EXPECT_FALSE(h->isDeath);
}
