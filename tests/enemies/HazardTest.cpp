// The hazards nothing can kill: the shipped spikes hurting the ball, the shuttling saw,
// the swinging and spinning trap, the up-and-down trap and the warning marker's stone.
#include <cmath>

#include "enemies/AttentionStone.h"
#include "engine/camera/CameraRig.h"
#include "enemies/EnemyWorld.h"
#include "enemies/RotationEnemy.h"
#include "enemies/RotationFixedEnemy.h"
#include "enemies/UpAndDownFixedEnemy.h"
#include "engine/physics/BoxCollider.h"
#include "player/PlayerHealth.h"

using eng::Vec2;

class HazardTest : public EnemyWorld {
protected:
    eng::SceneObject* Marker(Vec2 at) {
        eng::SceneObject* o = eng::Scene::Current().CreateObject("Marker");
        o->transform().setPosition(at);
        return o;
    }
    eng::SceneObject* BallStandIn(float x) {
        eng::SceneObject* o = eng::Scene::Current().CreateObject("Seen");
        o->tag = "Player";
        o->transform().setPosition(Vec2(x, 3));
        return o;
    }
};

TEST_F(HazardTest, TheBallLosesAHeartOnTheShippedSpikes) {
    Load("enemies/floor.json");
    Spawn("prefabs/objects/InCikDiken.json", {0, 0.2f});
    eng::SceneObject* ball = Spawn("prefabs/balls/Pellino.json", {-4, 0.5f});
    // Past the ball's protection at level start, and into the second time the spikes are out
    // (0.8 s to 1.6 s of each 2 s cycle).
    Seconds(2.85);
    auto* health = ball->GetComponent<PlayerHealth>();
    int before = health->currentHealth;
    ball->GetComponent<eng::Rigidbody>()->setPosition({0, 1.1f});
    ball->GetComponent<eng::Rigidbody>()->setVelocity({0, 0});
    Seconds(0.5);
    EXPECT_EQ(health->currentHealth, before - 1);
}

TEST_F(HazardTest, SawReversesItsSpinAndMirrorsAtEveryLeg) {
    Load("enemies/floor.json");
    eng::SceneObject* a = Marker({0, 3});
    eng::SceneObject* b = Marker({4, 3});
    eng::SceneObject* o = Spawn("prefabs/enemies/RotationEnemy.json", {0, 3});
    auto* saw = o->GetComponent<RotationEnemy>();
    saw->Aci = 180;
    saw->moveSpeed = 1;
    saw->points = {eng::Ref<eng::SceneObject>(a), eng::Ref<eng::SceneObject>(b)};
    Frames(1);
    auto spinOver = [&](double s) {
        float r0 = o->transform().rotation();
        Seconds(s);
        return std::remainder(o->transform().rotation() - r0, 360.0f) / float(s);
    };
    float scale0 = o->transform().localScale().x;
    Seconds(0.2);
    EXPECT_NEAR(spinOver(0.5), -180, 3);  // the first leg reverses the placed spin
    Seconds(0.4);                        // past the far end
    EXPECT_NEAR(o->transform().position().x, 4, 0.3f);
    EXPECT_NEAR(spinOver(0.5), 180, 3);
    EXPECT_EQ(o->transform().localScale().x, -scale0);  // mirrored again at the far end
    Seconds(0.6);                                       // and back at the first point
    EXPECT_EQ(o->transform().localScale().x, scale0);
}

TEST_F(HazardTest, FixedTrapSwingsOrSpinsAndTurnsOnlyItsHandleWithoutAVariant) {
    struct Case { const char* what; bool variant; bool continuous; };
    for (Case c : {Case{"handle only", false, false}, Case{"swing", true, false}, Case{"spin", true, true}}) {
        SCOPED_TRACE(c.what);
        SetUp();
        Load("enemies/floor.json");
        eng::SceneObject* o = Spawn("prefabs/enemies/RotationFixedEnemy.json", {0, 3});
        auto* trap = o->GetComponent<RotationFixedEnemy>();
        trap->UcluKahverengiTas = c.variant;
        trap->isSapliDonme = !c.variant;
        trap->SurekliDonsun = c.continuous;
        trap->Aci = 90;
        trap->DonmeHizi = 1;
        trap->DonmeModu = eng::Ease::Linear;
        Frames(1);
        eng::Rigidbody* body = trap->Tuzaklar[0].get();
        EXPECT_EQ(body->gameObject()->activeSelf(), c.variant);
        EXPECT_EQ(trap->Sap->gameObject()->activeSelf(), !c.variant);
        for (int i = 1; i < 6; ++i) EXPECT_FALSE(trap->Tuzaklar[i]->gameObject()->activeSelf());
        if (!c.variant) {
            float start = trap->Sap->rotation();
            Seconds(1);
            EXPECT_GT(std::fabs(trap->Sap->rotation() - start), 10);  // the handle turns
            continue;
        }
        Seconds(1.5);
        // A swing comes back towards its start; a spin is half way through its second quarter turn.
        EXPECT_NEAR(body->rotation(), c.continuous ? 135 : 45, 4);
    }
}

TEST_F(HazardTest, UpAndDownTrapGoesTheFirstFrameTheBallIsFifteenUnitsPastIt) {
    Load("enemies/floor.json");
    eng::SceneObject* ball = BallStandIn(-100);  // far to its left: it stays
    eng::SceneObject* o = Spawn("prefabs/enemies/UpAndDownFixedEnemy.json", {2, 3});
    o->GetComponent<UpAndDownFixedEnemy>()->KarakterBeniGecerseYokEt = true;
    eng::Ref<eng::SceneObject> trap(o);
    Seconds(1);
    EXPECT_TRUE(trap);
    ball->transform().setPosition(Vec2(17, 3));  // exactly 15 past
    Frames(3);
    EXPECT_TRUE(trap);
    ball->transform().setPosition(Vec2(17.05f, 3));
    Frames(1);
    EXPECT_FALSE(trap);
}

TEST_F(HazardTest, WarningMarkerDropsItsStoneFromHighAboveOnlyWithTasBas) {
    for (bool drop : {false, true}) {
        SCOPED_TRACE(drop ? "TasBas" : "no TasBas");
        SetUp();
        Load("enemies/floor.json");
        auto* rig = eng::Scene::Current().CreateObject("Main Camera")->AddComponent<eng::CameraRig>();
        eng::SceneObject* o = Spawn("prefabs/enemies/AttentionStone.json", {3, 0.5f});
        auto* m = o->GetComponent<AttentionStone>();
        m->lifeSecond = 1.8f;
        m->TasBas = drop;
        eng::Ref<eng::SceneObject> marker(o);
        // It grows 0.5 s, stays 1.8 s, pulses 0.5 s and shrinks 0.3 s.
        Seconds(3.1 - 0.05);
        EXPECT_TRUE(marker);
        EXPECT_EQ(CountNamed("FallingStone"), 0);
        Seconds(0.1);
        EXPECT_FALSE(marker);
        EXPECT_EQ(rig->isShaking(), drop);
        ASSERT_EQ(CountNamed("FallingStone"), drop ? 1 : 0);
        if (!drop) continue;
        eng::SceneObject* stone = nullptr;
        for (auto& s : eng::Scene::Current().objects())
            if (s->name == "FallingStone") stone = s.get();
        EXPECT_NEAR(stone->transform().position().x, 3, 0.05f);
        EXPECT_GE(stone->transform().position().y, 12 - 0.5f);  // it has fallen a frame or so
        EXPECT_LE(stone->transform().position().y, 14);
    }
}
