// Hits, hearts, deaths, revives, checkpoints and vibration of the ball.
#include "BallWorld.h"
#include "core/Boss.h"
#include "core/StoreKeys.h"
#include "engine/anim/Animator.h"
#include "engine/camera/CameraRig.h"
#include "engine/physics/Collider.h"
#include "engine/services/Services.h"
#include "engine/ui/Image.h"
#include "player/CameraAddDelTarget.h"
#include "player/CheckPoint.h"

using namespace eng;

namespace {

// Stands in for a boss: the double-health rule only asks whether a boss is there.
class BossStandIn : public Behaviour, public Boss {
    ROLLIVAN_COMPONENT(BossStandIn)
public:
    int BossNumber() const override { return 1; }
};
// The type is registered under the name LevelBoss, not the class's own name. The function-local
// static makes the registration run once, on the first call, and later calls return the same
// TypeInfo.
const TypeInfo& BossStandIn::StaticType() {
    static const TypeInfo& info = MakeTypeInfo<BossStandIn>("LevelBoss");
    return info;
}

}  // namespace

// Times given to HitAt and Until are points on the game clock, not delays, so the times within one
// test have to rise. Where a delay is meant, the tests add it to Time::time().
class Health : public BallWorld {
protected:
    // The life count goes into the store before the level is loaded, because the ball takes its
    // own HealthCount from there when it starts.
    void LoadWithLives(int lives) {
        Store::Get().SetInt(keys::HealthCount, lives);
        Load("player/flat.tmj");
        Settle();
    }
    void HitAt(double t) {
        Until(t);
        health().HealthDamage();
    }
    // The index counts from 0 while the scene objects count from Heart1. A missing object or image
    // also reads as not shown, so a test that expects a hidden heart should first see it shown.
    bool HeartShown(int i) {
        SceneObject* h = Scene::Current().Find("Heart" + std::to_string(i + 1));
        return h && h->GetComponent<Image>() && h->GetComponent<Image>()->enabled();
    }
    // The fallback of -99 keeps a key that was never written apart from a stored count of 0.
    int StoredLives() { return Store::Get().GetInt(keys::HealthCount, -99); }
    // Keeps x and drops the ball to y = -1, below the fall-out height. Nothing happens until a
    // frame runs, so callers step at least one frame before looking at the result.
    void FallOutHere() { body().setPosition({ballPos().x, -1}); }
};

struct HitCase {
    const char* name;
    std::vector<double> hits;
    // Hearts left out of 3 once the whole list of hits is done, so 3 minus this is also the number
    // of hits expected in the run report.
    int health;
};

class HitTiming : public Health, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitTiming, InvulnerabilityDecidesWhichHitsCount) {
    const HitCase& c = GetParam();
    LoadWithLives(3);
    for (double t : c.hits) HitAt(t);
    // Two frames are short enough to read the result before a death follows. In the last case
    // health is 0 here, but about half a second later the death would refill it to 3 and the check
    // would fail.
    Frames(2);
    EXPECT_EQ(health().currentHealth, c.health) << c.name;
    EXPECT_EQ(RunReport::Get().hits, 3 - c.health) << c.name << ": the run report counts the hits that counted";
    EXPECT_FALSE(health().isDamage) << "isDamage stays true only on the boss power-up screen";
}

// A hit 0.5 s after a counted one is ignored (3 to 2, then still 2), while one 0.8 s after it
// counts (3 to 2 to 1). The limit lies between the two, so a change to it within that span would
// not show here.
INSTANTIATE_TEST_SUITE_P(Hits, HitTiming,
                         ::testing::Values(HitCase{"within the first 1.2 s", {0.5, 1.1}, 3},
                                           HitCase{"two hits 0.5 s apart", {1.5, 2.0}, 2},
                                           HitCase{"two hits 0.8 s apart", {1.5, 2.3}, 1},
                                           HitCase{"three spaced hits", {1.5, 2.3, 3.1}, 0}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(Health, ThreeSpacedHitsHideTheHeartsAndKillAfterAHalfSecond) {
    LoadWithLives(3);
    ASSERT_TRUE(HeartShown(0) && HeartShown(1) && HeartShown(2));
    HitAt(1.5);
    Until(2.2);
    EXPECT_FALSE(HeartShown(2));
    EXPECT_TRUE(HeartShown(1));
    HitAt(2.5);
    HitAt(3.5);
    // The checks at 3.95 s and 4.03 s bracket the death at 3.99 s. The 0.04 s after it leaves room
    // for the frame that ends the wait and the next one, which takes the life.
    Until(3.5 + 0.45);
    EXPECT_FALSE(HeartShown(1));
    EXPECT_FALSE(health().isDead);
    EXPECT_EQ(StoredLives(), 3);
    Until(3.5 + 0.53);
    // Dead 0.49 s after the last hit; the life is taken and stored in the next frame.
    EXPECT_FALSE(HeartShown(0));
    EXPECT_TRUE(health().isDead);
    EXPECT_EQ(StoredLives(), 2);
    EXPECT_EQ(health().HealthCount, 2);
    EXPECT_EQ(RunReport::Get().livesLost, 1);
    // Health is refilled together with the taking of the life, well before the revive, so a full
    // currentHealth does not mean that the ball is back in play.
    EXPECT_EQ(health().currentHealth, 3);
    EXPECT_FALSE(ball().enabled());
    // With a life left the ball revives by itself.
    ASSERT_TRUE(FramesUntil([&] { return !health().isDead; }, 60 * 8));
    EXPECT_TRUE(ball().enabled());
    EXPECT_TRUE(HeartShown(0) && HeartShown(1) && HeartShown(2));
}

TEST_F(Health, LastLifeLostGivesUpTheCameraForTheRevivePanel) {
    LoadWithLives(1);
    CameraRig* rig = CameraRig::Main();
    ASSERT_NE(rig, nullptr);
    ASSERT_TRUE(rig->HasTarget(ball().transform()));
    FallOutHere();
    Frames(1);
    EXPECT_EQ(StoredLives(), 0);
    EXPECT_EQ(RunReport::Get().livesLost, 1);
    EXPECT_EQ(RunReport::Get().hits, 0) << "a fall takes the life without a hit";
    Until(Time::time() + 1.2);
    EXPECT_TRUE(rig->CameraTargets().empty());
    EXPECT_FLOAT_EQ(rig->OffsetY, 0.04f);
    EXPECT_FALSE(ball().enabled());  // no revive without a life
    // A revive bought with a video gives the life back.
    health().StartRoutine(health().PlayerRevive());
    // The revive is a routine spread over several frames, so the life and the camera target are
    // looked at after 1.1 s, not straight after the start.
    Until(Time::time() + 1.1);
    EXPECT_EQ(StoredLives(), 1);
    EXPECT_TRUE(rig->HasTarget(ball().transform()));
}

TEST_F(Health, StoredZeroLivesPlaysWithOneAndNeverGoesNegative) {
    LoadWithLives(0);
    // A stored 0 is raised to 1 for play, so the fall gives 1 - 1 = 0 instead of -1. The two
    // further seconds below show that the same death does not take a second life.
    EXPECT_EQ(health().HealthCount, 1);
    FallOutHere();
    Frames(1);
    EXPECT_EQ(StoredLives(), 0);
    Until(Time::time() + 2);
    EXPECT_EQ(StoredLives(), 0);
}

TEST_F(Health, FallingOutAndDrowningTakeTheLifeAtOnce) {
    LoadWithLives(3);
    FallOutHere();
    Frames(1);
    EXPECT_TRUE(health().isDeadDownMeter);
    EXPECT_EQ(StoredLives(), 2);
    // The first death has to be over before the drowning is set up, or the two would overlap and
    // the life count could not be put down to either.
    ASSERT_TRUE(FramesUntil([&] { return !health().isDeadDownMeter; }, 60 * 8));

    health().HealthDamageTimer = 0;
    health().isDrown = true;
    // This value is the one-shot trigger: one frame uses it up, back to 0, and takes the stored
    // lives from 2 to 1. The five frames that follow do not set it again, so they must cost
    // nothing.
    health().isDrownValue = 1;
    Frames(1);
    EXPECT_EQ(health().isDrownValue, 0);
    EXPECT_EQ(StoredLives(), 1);
    Frames(5);
    EXPECT_EQ(StoredLives(), 1);  // once per drowning
}

TEST_F(Health, DoubleHealthTakesAHeartEverySecondHit) {
    LoadWithLives(3);
    Scene::Current().CreateObject("Boss")->AddComponent<BossStandIn>();
    health().DoubleHealthActive();
    ASSERT_EQ(health().currentHealth, 6);
    double t = 1.5;
    for (int hit = 1; hit <= 5; ++hit, t += 1) {
        HitAt(t);
        // Looks 0.9 s after each hit, when the hearts have been updated but the next hit, 1 s
        // later, has not come. For hits 1 to 5 the hidden hearts are 0, 1, 1, 2, 2 and
        // barSpriteValue is 2, 1, 1, 0, 0.
        Until(t + 0.9);
        int hidden = !HeartShown(0) + !HeartShown(1) + !HeartShown(2);
        EXPECT_EQ(hidden, hit / 2) << "after hit " << hit;
        EXPECT_EQ(health().barSpriteValue, 2 - hit / 2) << "after hit " << hit;
    }
    HitAt(t);  // the sixth hit kills, 0.74 s later
    Until(t + 0.70);
    EXPECT_FALSE(health().isDead);
    Until(t + 0.78);
    EXPECT_TRUE(health().isDead);
    EXPECT_FALSE(HeartShown(0));
}

// With no boss in the scene the first hit already takes a point, 6 to 5, and isDamage is false
// again by 2.3 s.
TEST_F(Health, WithoutABossDoubleHealthStillCountsEveryHit) {
    LoadWithLives(3);
    health().DoubleHealthActive();
    HitAt(1.5);
    Until(2.3);
    EXPECT_EQ(health().currentHealth, 5);
    EXPECT_FALSE(health().isDamage);
}

// The distance is how far to the right of the revive point the ball dies, and the journey is the
// value expected in timer. The cases put the change from 2.5 to 4 somewhere between 64 and 80.
struct ReviveCase {
    float distance;
    float journey;
};

class ReviveJourney : public Health, public ::testing::WithParamInterface<ReviveCase> {};

TEST_P(ReviveJourney, TravelTimeDependsOnTheDistanceAndTheWholeReviveTakes478) {
    ReviveCase c = GetParam();
    LoadWithLives(3);
    Vec2 home = health().startTransform->transform().position().xy();
    body().setPosition({home.x + c.distance, -1});
    // The timer reads 2 until the revive picks a journey time, so leaving 2 marks the start. A
    // case whose journey is itself 2 would never be seen to begin.
    ASSERT_TRUE(FramesUntil([&] { return health().timer != 2; }, 120));  // the revive has begun
    double start = Time::time();
    EXPECT_FLOAT_EQ(health().timer, c.journey);
    // 4.78 s of waits; each of its ten waits ends on a frame, so up to a frame later each.
    Until(start + 4.77);
    EXPECT_FALSE(ball().enabled());
    EXPECT_TRUE(health().isDeadDownMeter);
    Until(start + 4.78 + 10.0 / 60);
    EXPECT_TRUE(ball().enabled());
    EXPECT_FALSE(health().isDeadDownMeter);
    EXPECT_NEAR(ballPos().x, home.x, 0.05f);
    EXPECT_NEAR(ballPos().y, home.y, 0.1f);
    EXPECT_EQ(health().currentHealth, 3);
    // The body comes back where the ball was carried, and rests there.
    Frames(30);
    EXPECT_NEAR(ballPos().x, home.x, 0.05f);
    EXPECT_NEAR(ballPos().y, home.y, 0.1f);
    EXPECT_FALSE(health().isDeadDownMeter);
}

INSTANTIATE_TEST_SUITE_P(Distances, ReviveJourney,
                         ::testing::Values(ReviveCase{10, 2.5f}, ReviveCase{64, 2.5f}, ReviveCase{80, 4.0f}));

TEST_F(Health, CheckpointsMoveTheRevivePointOnceEach) {
    LoadWithLives(3);
    SceneObject* cp1 = Scene::Current().Find("CheckPoint1");
    SceneObject* cp2 = Scene::Current().Find("CheckPoint2");
    ASSERT_TRUE(cp1 && cp2);
    SceneObject* point1 = cp1->GetComponent<CheckPoint>()->CheckPointTrans.get();
    SceneObject* point2 = cp2->GetComponent<CheckPoint>()->CheckPointTrans.get();
    // Puts the body straight onto the checkpoint instead of rolling it there, then runs three
    // frames so that the contact is noticed.
    auto passThrough = [&](SceneObject* cp) {
        body().setPosition(cp->transform().position().xy());
        Frames(3);
    };
    passThrough(cp1);
    // The revive point becomes the separate object the checkpoint refers to, not the checkpoint
    // itself.
    EXPECT_EQ(health().startTransform.get(), point1);
    EXPECT_FALSE(cp1->GetComponent<CheckPoint>()->isCheckPointActive);
    EXPECT_TRUE(cp1->GetComponent<Animator>()->GetBool("CPActive"));
    passThrough(cp2);
    EXPECT_EQ(health().startTransform.get(), point2);
    passThrough(cp1);  // already used: nothing changes
    EXPECT_EQ(health().startTransform.get(), point2);

    // The next death brings the ball back to the second checkpoint.
    FallOutHere();
    // Two waits are needed: the ball is still enabled just after the fall, so waiting for
    // enabled() alone would succeed at once, before any death.
    ASSERT_TRUE(FramesUntil([&] { return health().isDeadDownMeter && !ball().enabled(); }, 60));
    ASSERT_TRUE(FramesUntil([&] { return ball().enabled(); }, 60 * 8));
    EXPECT_NEAR(ballPos().x, point2->transform().position().x, 0.05f);
}

struct VibrateCase {
    int setting;  // -1: absent
    int expected;
};

class Vibration : public Health, public ::testing::WithParamInterface<VibrateCase> {};

TEST_P(Vibration, OnlyWhenTheUserAllowsIt) {
    VibrateCase c = GetParam();
    // For -1 the key is left unwritten, which tests that an absent setting counts as off.
    if (c.setting >= 0) Store::Get().SetInt(keys::vibrateOnOff, c.setting);
    LoadWithLives(3);
    // Clears the records after loading, so the count compared below comes from this one hit.
    Services::ResetRecords();
    HitAt(1.5);
    EXPECT_EQ(Services::vibrationCount(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Settings, Vibration, ::testing::Values(VibrateCase{-1, 0}, VibrateCase{0, 0}, VibrateCase{1, 1}));

TEST_F(Health, ExtraCameraTargetJoinsNearTheBallAndLeavesFarFromIt) {
    LoadWithLives(3);
    SceneObject* sign = Scene::Current().CreateObject("Sign");
    sign->transform().setPosition(ballPos() + Vec2{4, 0});
    auto* pull = sign->AddComponent<CameraAddDelTarget>();
    CameraRig* rig = CameraRig::Main();
    Frames(21);
    EXPECT_TRUE(rig->HasTarget(sign->transform().gameObject() ? &sign->transform() : nullptr));
    EXPECT_FALSE(pull->isAddTarget);
    // Uses the component's own distance plus 1, so the test still holds if that distance is
    // changed.
    sign->transform().setPosition(ballPos() + Vec2{pull->eklenecekMesafe + 1, 0});
    Frames(21);
    EXPECT_FALSE(rig->HasTarget(&sign->transform()));
    EXPECT_TRUE(pull->isAddTarget);
}

// In a real level the level manager's revive panel answers the last lost life.
TEST_F(Health, LastLifeInALevelOpensTheLevelManagersRevivePanel) {
    Store::Get().SetInt(keys::HealthCount, 1);
    SceneManager::LoadSceneFileNow("levels/sandbox.tmj", -1);
    Frames(2);
    ASSERT_NE(Player::player, nullptr) << "the level manager creates the ball";
    Component* level = Scene::Current().FindObjectOfTypeName("LevelManager");
    ASSERT_NE(level, nullptr);
    // The panel is reached through the type's field table, so this test needs no LevelManager
    // header. The cast below relies on the field being a Ref<SceneObject>; if its type changes,
    // the compiler will not notice.
    auto* panelRef = level->type().fields->Find("ReviveFailedScreenCanvas");
    ASSERT_NE(panelRef, nullptr);
    SceneObject* panel = static_cast<Ref<SceneObject>*>(panelRef->access(level))->get();
    ASSERT_NE(panel, nullptr);
    // The panel has to start hidden, or its being active after the fall would prove nothing.
    EXPECT_FALSE(panel->activeInHierarchy());
    FallOutHere();
    Until(Time::time() + 1.3);
    EXPECT_EQ(StoredLives(), 0);
    EXPECT_TRUE(panel->activeInHierarchy());
    EXPECT_FALSE(ball().enabled());
}
