// The centipede on its shipped template: with no side set it strikes up, right and left
// alike; with the ball near it holds each strike for 1 s of a 3 s rhythm and is withdrawn
// for 2; with the ball away it hides. A stomp kills it and pays 250.
#include <map>

#include "enemies/CentipedeEnemy.h"
#include "enemies/EnemyContract.h"
#include "enemies/EnemyWorld.h"
#include "engine/anim/Animator.h"

// Judges the centipede by the three strike flags on its Animator rather than by its timers. Each
// test loads the floor, spawns the enemy, steps frames and then reads those flags. Two tests call
// ChooseAttack directly to check which side is picked, and the others let frames run to check when
// it strikes.
class CentipedeTest : public EnemyWorld {
protected:
    CentipedeEnemy* Centipede(eng::Vec2 at, bool seesBall) {
        auto* c = Spawn("prefabs/enemies/CentipedeEnemy.json", at)->GetComponent<CentipedeEnemy>();
        c->isSeePlayerAttack = seesBall;
        return c;
    }
    eng::SceneObject* Ball(eng::Vec2 at) { return Spawn("prefabs/balls/Pellino.json", at); }
    // Adds the flags as 0 or 1, so a result of 2 would mean an earlier strike's flag was left set.
    static int Strikes(eng::Animator* a) {
        return a->GetBool("idleOut") + a->GetBool("attackRight") + a->GetBool("attackLeft");
    }
};

TEST_F(CentipedeTest, WithNoSideSetItStrikesEverySideAlikeAndOneAtATime) {
    Load("enemies/floor.json");
    CentipedeEnemy* c = Centipede({0, 0}, true);
    Frames(1);
    std::map<std::string, int> seen;
    for (int i = 0; i < 600; ++i) {
        // No frames pass between calls, so each choice must itself clear the side chosen before.
        c->ChooseAttack();
        ASSERT_EQ(Strikes(c->Animator()), 1);
        seen[c->Animator()->GetBool("idleOut") ? "up" : c->Animator()->GetBool("attackRight") ? "right" : "left"]++;
    }
    // An even choice gives 600 / 3 = 200 a side with a standard deviation of about 11.5, so chance
    // alone hardly ever leaves the 50 band.
    for (const char* side : {"up", "right", "left"}) EXPECT_NEAR(seen[side], 200, 50) << side;
}

TEST_F(CentipedeTest, AFixedSideWinsInItsOrderUpThenRightThenLeft) {
    Load("enemies/floor.json");
    CentipedeEnemy* c = Centipede({0, 0}, true);
    Frames(1);
    struct Case { bool up, left, right; const char* shown; };
    // The initialisers run up, left, right, but right beats left: the second case sets both and
    // expects attackRight.
    for (Case k : {Case{true, true, true, "idleOut"}, Case{false, true, true, "attackRight"}, Case{false, true, false, "attackLeft"}}) {
        c->attackDikey = k.up;
        c->attackSol = k.left;
        c->attackSag = k.right;
        c->ChooseAttack();
        EXPECT_TRUE(c->Animator()->GetBool(k.shown)) << k.shown;
        EXPECT_EQ(Strikes(c->Animator()), 1);
    }
}

TEST_F(CentipedeTest, WithTheBallNearItHoldsEachStrikeForASecondOfThree) {
    Load("enemies/floor.json");
    Ball({2, 1});
    CentipedeEnemy* c = Centipede({0, 0}, true);
    c->attackRepeatSecond = 3;
    Seconds(3.5);  // the first strike comes when the first wait has run out
    int striking = 0, frames = 0;
    // Nine seconds is three whole periods, so the total strike time is the same wherever in the
    // rhythm the count begins.
    for (; frames < 9 * 60; ++frames) {
        Frames(1);
        striking += Strikes(c->Animator()) > 0;
        EXPECT_FALSE(c->Animator()->GetBool("isGoIn"));
    }
    EXPECT_NEAR(striking / 60.0, 3.0, 0.1);  // three strikes of 1 s in 9 s
}

TEST_F(CentipedeTest, WithTheBallAwayItHidesAndNeverStrikes) {
    Load("enemies/floor.json");
    Ball({20, 1});
    CentipedeEnemy* c = Centipede({0, 0}, true);
    for (int i = 0; i < 8 * 60; ++i) {
        Frames(1);
        ASSERT_EQ(Strikes(c->Animator()), 0);
    }
    EXPECT_TRUE(c->Animator()->GetBool("isGoIn"));
}

TEST_F(CentipedeTest, OnItsRhythmItStrikesEvenWithNoBall) {
    Load("enemies/floor.json");
    CentipedeEnemy* c = Centipede({0, 0}, false);
    Frames(2);
    // The test spawns no ball, and a strike shows within two frames, without the first wait seen
    // when it looks for the ball.
    EXPECT_EQ(Strikes(c->Animator()), 1);
    Seconds(7);
    EXPECT_EQ(Strikes(c->Animator()), 1);
}

TEST_F(CentipedeTest, AStompKillsItOnceAndPays250) {
    Load("enemies/floor.json");
    CentipedeEnemy* c = Centipede({0, 0}, false);
    // The pointer c must not be used once the object is destroyed, so this reference is what the
    // last check reads.
    eng::Ref<eng::SceneObject> alive(c->gameObject());
    Frames(2);
    int coins = Coins();
    EXPECT_TRUE(enemies::StompEnemy(c->gameObject(), [] {}));
    EXPECT_TRUE(c->isDeath);
    EXPECT_FALSE(c->Coll->enabled());
    // A repeated kill must add nothing, so the total stays at 250, not 500. It has to come before
    // the one-second wait, while the object still exists.
    c->EnemyKill(0);
    EXPECT_EQ(Coins(), coins + 250);
    Seconds(1);
    EXPECT_FALSE(alive);
}
