// Cages, captives and health kits on the shipped templates: a cage breaks once, its
// captive hops three times and is gone with its 500 coins, and only then may the exit
// take the ball; kits blink, vanish and give a heart back.
#include "enemies/EnemyWorld.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "flow/LevelManager.h"
#include "objects/CanKitScript.h"
#include "objects/CaptiveBall.h"
#include "objects/CaptiveCage.h"
#include "player/PlayerHealth.h"

class CaptivesAndKits : public EnemyWorld {
protected:
    eng::SceneObject* Cage(eng::Vec2 at = {0, 0.85f}) { return Spawn("prefabs/objects/CaptiveCage.json", at); }
    // What a landing ball does, without the ball: start the cage's break as a routine.
    void Break(CaptiveCage* cage) { cage->StartRoutine(cage->CageBroken()); }
    eng::Collision TouchBy(eng::SceneObject* o) {
        eng::Collision c;
        c.gameObject = o;
        return c;
    }
};

TEST_F(CaptivesAndKits, ACageLandedOnTwiceBreaksOnceAndItsPlanksFlyThenFade) {
    Load("enemies/floor.json");
    eng::SceneObject* cageObj = Cage();
    eng::Ref<eng::SceneObject> alive(cageObj);
    auto* cage = cageObj->GetComponent<CaptiveCage>();
    Frames(2);
    ASSERT_EQ(cage->CageParts.size(), 6u);
    Break(cage);
    EXPECT_TRUE(cage->isCageActive);
    EXPECT_FALSE(cageObj->GetComponent<eng::Collider>()->enabled());  // off at the first landing
    Break(cage);
    Frames(8);
    int flying = 0;
    for (auto& p : cage->CageParts) {
        ASSERT_TRUE(p);
        if (p->transform().parent() == nullptr && p->GetComponent<eng::Rigidbody>()->simulated) ++flying;
    }
    EXPECT_EQ(flying, 6);
    // The captive is freed once, out of its cage.
    auto* captive = cage->CaptiveBall->GetComponent<CaptiveBall>();
    Seconds(0.2);
    EXPECT_TRUE(captive->isCaptive);
    EXPECT_EQ(captive->transform()->parent(), nullptr);
    EXPECT_FALSE(captive->Coll->isTrigger);
    // One second after the planks, one plank fades every 0.61 s; then the cage is gone.
    Seconds(1 + 6 * 0.61 + 0.2);
    EXPECT_FALSE(alive);
}

TEST_F(CaptivesAndKits, TheBallLandingOnACageBreaksItAndBouncesOff) {
    Load("enemies/floor.json");
    auto* cage = Cage()->GetComponent<CaptiveCage>();
    eng::SceneObject* ball = Spawn("prefabs/balls/Pellino.json", {0, 3.5f});
    for (int i = 0; i < 120 && !cage->isCageActive; ++i) Frames(1);
    ASSERT_TRUE(cage->isCageActive);
    Frames(1);
    EXPECT_GT(ball->GetComponent<eng::Rigidbody>()->velocity().y, 3);
}

TEST_F(CaptivesAndKits, ACageWithNoPlanksFreesAtOnceAndGoesASecondLater) {
    Load("enemies/floor.json");
    eng::SceneObject* cageObj = Cage();
    eng::Ref<eng::SceneObject> alive(cageObj);
    auto* cage = cageObj->GetComponent<CaptiveCage>();
    Frames(2);
    cage->CageParts.clear();
    Break(cage);
    auto* captive = cage->CaptiveBall->GetComponent<CaptiveBall>();
    Seconds(0.2);
    EXPECT_TRUE(captive->isCaptive);
    EXPECT_TRUE(alive);
    Seconds(0.9);
    EXPECT_FALSE(alive);
}

// The level counts both captives; freeing one leaves the exit shut, and after the second
// the exit stays shut through its three hops and opens only once it has vanished.
TEST_F(CaptivesAndKits, TheExitStaysShutUntilTheLastCaptiveHasHoppedThriceAndGone) {
    Load("enemies/floor.json");
    eng::Scene::Current().buildIndex = 3;
    eng::SceneObject* a = Cage({-3, 0.85f});
    eng::SceneObject* b = Cage({3, 0.85f});
    auto* lm = eng::Scene::Current().CreateObject("LevelManager")->AddComponent<LevelManager>();
    Frames(2);
    ASSERT_EQ(lm->captiveBall, 2);
    int coins = Coins();
    Break(a->GetComponent<CaptiveCage>());
    Seconds(4);
    EXPECT_EQ(lm->captiveBall, 1);
    EXPECT_EQ(Coins(), coins + 500);
    EXPECT_FALSE(lm->ExitTakesBall());

    auto* cage = b->GetComponent<CaptiveCage>();
    eng::Ref<CaptiveBall> last(cage->CaptiveBall->GetComponent<CaptiveBall>());
    Break(cage);
    int hopsSeen = 0;
    while (last) {
        ASSERT_LT(Now(), 30);
        hopsSeen = last->ziplamaadet;
        EXPECT_EQ(lm->captiveBall, 1) << "after hop " << hopsSeen;
        Frames(1);
    }
    EXPECT_EQ(hopsSeen, 3);
    EXPECT_EQ(lm->captiveBall, 0);
    EXPECT_EQ(Coins(), coins + 1000);
    EXPECT_EQ(CountNamed("OdulText"), 1);  // its "+500"
}

TEST_F(CaptivesAndKits, AFreedCaptiveHopsOnItsTimingAndTheCagedOneIsSad) {
    Load("enemies/floor.json");
    auto* cage = Cage()->GetComponent<CaptiveCage>();
    Frames(2);
    auto* captive = cage->CaptiveBall->GetComponent<CaptiveBall>();
    EXPECT_TRUE(captive->Animator->GetBool("isSad"));
    EXPECT_FALSE(captive->Rb->simulated);
    Seconds(0.6);  // the bubble has faded in
    EXPECT_NEAR(captive->HelpImage->GetComponent<eng::SpriteRenderer>()->color.a, 1, 0.05);
    cage->CageParts.clear();
    Break(cage);
    double freed = Now();
    std::vector<double> hops;
    int last = 0;
    eng::Ref<CaptiveBall> self(captive);
    while (self && Now() - freed < 5) {
        Frames(1);
        if (self && self->ziplamaadet != last) last = self->ziplamaadet, hops.push_back(Now() - freed);
    }
    EXPECT_FALSE(self);
    ASSERT_EQ(hops.size(), 3u);
    EXPECT_NEAR(hops[0], 0.6, 0.05);  // 0.1 s freeing, then 0.5 s
    EXPECT_NEAR(hops[1] - hops[0], 0.86, 0.05);
    EXPECT_NEAR(hops[2] - hops[1], 0.86, 0.05);
}

TEST_F(CaptivesAndKits, AKitIsThrownUpBlinksAt5AndIsGoneAt8) {
    Load("enemies/floor.json");
    eng::SceneObject* kit = Spawn("prefabs/objects/CanKit.json", {0, 1});
    eng::Ref<eng::SceneObject> alive(kit);
    auto* script = kit->GetComponent<CanKitScript>();
    Frames(3);
    EXPECT_GT(script->rb->velocity().y, 0.8f);  // at least 400 × 0.68 × 0.02 / 3 less three frames of fall
    Seconds(4.8);
    EXPECT_FALSE(script->canim->GetBool("dikkat"));
    Seconds(0.4);
    EXPECT_TRUE(script->canim->GetBool("dikkat"));
    Seconds(2.6);
    EXPECT_TRUE(alive);
    Seconds(0.4);
    EXPECT_FALSE(alive);
}

TEST_F(CaptivesAndKits, TakingAKitMakesItsEffectGivesAHeartCappedAndRemovesIt) {
    Load("enemies/floor.json");
    eng::SceneObject* ball = Spawn("prefabs/balls/Pellino.json", {-5, 1});
    Frames(2);
    auto* health = ball->GetComponent<PlayerHealth>();
    ASSERT_EQ(PlayerHealth::playerHealth, health);
    struct Case { int before, after; };
    for (Case k : {Case{2, 3}, Case{3, 3}}) {
        health->currentHealth = k.before;
        eng::SceneObject* kit = Spawn("prefabs/objects/CanKit.json", {5, 1});
        eng::Ref<eng::SceneObject> alive(kit);
        Frames(1);
        kit->GetComponent<CanKitScript>()->OnCollisionEnter2D(TouchBy(kit));  // not the ball
        EXPECT_TRUE(alive);
        int effects = CountNamed("CanKitEffect");
        kit->GetComponent<CanKitScript>()->OnCollisionEnter2D(TouchBy(ball));
        Frames(1);
        EXPECT_FALSE(alive);
        EXPECT_EQ(CountNamed("CanKitEffect"), effects + 1);
        EXPECT_EQ(health->currentHealth, k.after);
    }
}
