// The shared boss skeleton, seen through the frog: who a touch hurts, the stun and its
// pause after a hit, the state step's order, facing, the health bar and the death.
#include <cmath>

#include "bosses/BossWorld.h"
#include "enemies/AttentionStone.h"
#include "engine/ui/Slider.h"

namespace {

struct ContactCase {
    const char* name;
    bool stunned;
    float stunLeft;
    bool dead;
    bool bossHit;   // the boss loses health
    bool ballHurt;  // the ball loses a hit
};

class Contact : public BossWorld, public ::testing::WithParamInterface<ContactCase> {};

}  // namespace

TEST_P(Contact, DecidesWhoIsHurt) {
    const ContactCase& c = GetParam();
    Load(true, {-6, 0.5f});
    if (c.stunned) {
        Stun(c.stunLeft);
    } else {
        frog->isConfused = false;
        frog->isWalk = true;
    }
    if (c.dead) frog->isDeath = true;
    int bossBefore = frog->currentHealth, ballBefore = PlayerHealth::playerHealth->currentHealth;
    frog->ContactWithBall(-6, false);
    EXPECT_EQ(frog->currentHealth < bossBefore, c.bossHit) << c.name;
    EXPECT_EQ(PlayerHealth::playerHealth->currentHealth < ballBefore, c.ballHurt) << c.name;
    if (c.bossHit) {
        EXPECT_EQ(frog->hamleTimer, bosses::kHitPause) << "a hit starts the pause after it";
        // Thrown up and away from the boss: the ball is left of it.
        eng::Vec2 v = Player::player->Rb->velocity();
        EXPECT_FLOAT_EQ(v.x, -6.3f);
        EXPECT_FLOAT_EQ(v.y, 5.2f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Skeleton, Contact,
    ::testing::Values(ContactCase{"walking", false, 0, false, false, true},
                      ContactCase{"stunned, 5 s left", true, 5, false, true, false},
                      ContactCase{"stunned, exactly 0.25 s left", true, 0.25f, false, true, false},
                      ContactCase{"stunned, less than 0.25 s left", true, 0.2f, false, false, true},
                      ContactCase{"dead", true, 5, true, false, false}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

using Skeleton = BossWorld;

// Running before the entrance, the first frame finds no stones: the stone state ends at once
// and the frog stands stunned for 5 s, 0.25 faster afterwards, then walks.
TEST_F(Skeleton, FirstFrameEndsTheEmptyStoneAttackInAStun) {
    Load(false);
    EXPECT_TRUE(frog->isConfused);
    EXPECT_FALSE(frog->isStoneAttack);
    EXPECT_FLOAT_EQ(frog->WalkSpeed, 2.25f);
    Seconds(4.8);
    EXPECT_TRUE(frog->isConfused);
    EXPECT_TRUE(Within(0.5, [&] { return frog->isWalk; }));
    EXPECT_FALSE(frog->isConfused);
}

// Placed with a positive x scale (facing left), the frog sets off to the right.
TEST_F(Skeleton, PlacedFacingLeftWalksRightFirst) {
    Load(false);
    frog->hamleTimer = 0;  // end the opening stun
    Frames(2);
    float x0 = FrogX();
    Seconds(0.5);
    EXPECT_GT(FrogX(), x0 + 0.5f);
    EXPECT_LT(frog->transform()->localScale().x, 0) << "the art faces left at a positive x";
}

// A hit holds the countdown at 0.25 for 0.75 s, then the stun ends; each further hit in
// the pause is another hit and restarts it.
TEST_F(Skeleton, PauseAfterAHitEndsTheStun) {
    Load(true, {-6, 0.5f});
    Stun(3);
    frog->ContactWithBall(-6, false);
    Seconds(0.5);
    EXPECT_TRUE(frog->isConfused);
    EXPECT_EQ(frog->hamleTimer, bosses::kHitPause);
    frog->ContactWithBall(-6, false);  // restarts the pause
    EXPECT_EQ(frog->currentHealth, 3);
    Seconds(0.6);
    EXPECT_TRUE(frog->isConfused) << "the second hit restarted the 0.75 s pause";
    EXPECT_TRUE(Within(0.4, [&] { return frog->isWalk && !frog->isConfused; }));
}

// Double damage: from 2 the frog dies at once (no stone phase at 1); from 5 it goes
// straight to the chase at 3, where walls turn it without stones.
TEST_F(Skeleton, DoubleDamageSkipsAPhase) {
    Load(true, {-6, 0.5f});
    frog->takeBossDamageValue = 2;
    frog->currentHealth = 2;
    Stun(5);
    frog->ContactWithBall(-6, false);
    Frames(1);
    EXPECT_TRUE(frog->isDeath);
    EXPECT_EQ(frog->currentHealth, 0);

    Load(true, {-6, 0.5f});
    frog->takeBossDamageValue = 2;
    Stun(5);
    frog->ContactWithBall(-6, false);
    EXPECT_EQ(frog->currentHealth, 3);
    frog->hamleTimer = 0;
    // Walks to a wall: it turns there and counts the turn, and no stone falls.
    EXPECT_TRUE(Within(8, [&] { return frog->turnCount > 0; }));
    EXPECT_FALSE(frog->isStoneAttack);
    EXPECT_EQ(eng::FindObjectOfType<AttentionStone>(), nullptr);
}

// At health 1 a hit kills it even if the ball touches it again in the same pause; the dead
// frog then ignores touches.
TEST_F(Skeleton, LastHitKillsAndTheDeadIgnoreContact) {
    Load(true, {-6, 0.5f});
    frog->currentHealth = 1;
    Stun(5);
    frog->ContactWithBall(-6, false);
    frog->ContactWithBall(-6, false);
    Frames(1);
    EXPECT_TRUE(frog->isDeath);
    int ball = PlayerHealth::playerHealth->currentHealth;
    frog->ContactWithBall(-6, false);
    EXPECT_EQ(frog->currentHealth, 0);
    EXPECT_EQ(PlayerHealth::playerHealth->currentHealth, ball);
}

// The stone attack lasts while any warning is left in the scene, the boss's or not.
TEST_F(Skeleton, StoneAttackWaitsForEveryWarning) {
    Load(false);
    frog->isConfused = false;
    frog->isWalk = false;
    frog->isStoneAttack = true;
    eng::SceneObject* other = eng::Scene::Current().Instantiate("prefabs/enemies/AttentionStone.json", {30, 5, 0}, 0);
    other->GetComponent<AttentionStone>()->lifeSecond = 6;
    Seconds(3);
    EXPECT_TRUE(frog->isStoneAttack);
    EXPECT_FALSE(frog->isConfused);
    EXPECT_TRUE(Within(6, [&] { return !frog->isStoneAttack; }));
    EXPECT_EQ(eng::FindObjectOfType<AttentionStone>(), nullptr);
    EXPECT_TRUE(frog->isConfused);
}

// The death: on layer 9, coins shown about 1.02 s later, gone about 4.5 s after it; the
// health panel leaves 1.5 s after 0, in 0.7 s.
TEST_F(Skeleton, DeathShowsTheCoinsThenRemovesTheBoss) {
    Load(false);
    eng::SceneObject* panel = eng::Scene::Current().CreateObject("HealthPanel");
    eng::SceneObject* gone = eng::Scene::Current().CreateObject("Away");
    gone->transform().setPosition(eng::Vec3(0, 20, 0));
    frog->BossHealthStats = panel;
    frog->tempKonum = gone;
    eng::SceneObject* coins = eng::Scene::Current().Find("Coins");
    eng::SceneObject* coinsObject = frog->Coins.get();
    ASSERT_NE(coinsObject, nullptr);
    EXPECT_EQ(coins, nullptr) << "hidden until the death";
    frog->currentHealth = 0;
    double t0 = eng::Time::time();
    Frames(1);
    EXPECT_EQ(frog->gameObject()->layer, bosses::kDeadBossLayer);
    ASSERT_TRUE(Within(2, [&] { return coinsObject->activeSelf(); }));
    EXPECT_NEAR(eng::Time::time() - t0, 1.02, 0.05);
    Seconds(1.45 - (eng::Time::time() - t0));
    EXPECT_NEAR(panel->transform().position().y, 0, 1e-3) << "the panel waits 1.5 s";
    Seconds(0.85);
    EXPECT_NEAR(panel->transform().position().y, 20, 1e-3) << "and leaves in 0.7 s";
    eng::Ref<LevelBoss> me(frog);
    ASSERT_TRUE(Within(4, [&] { return !me; }));
    EXPECT_NEAR(eng::Time::time() - t0, 4.55, 0.1);
}

// The bar glides towards the health left rather than jumping to it.
TEST_F(Skeleton, HealthBarGlides) {
    Load(false);
    eng::SceneObject* o = eng::Scene::Current().CreateObject("Bar");
    eng::Slider* bar = o->AddComponent<eng::Slider>();
    bar->setValue(1);
    frog->HealthSlider = bar;
    frog->currentHealth = 3;
    Frames(1);
    EXPECT_LT(bar->value, 1);
    EXPECT_GT(bar->value, 0.9f);
    Seconds(3);
    EXPECT_NEAR(bar->value, 0.6f, 0.01f);
}

// The shipped frog at 3 health: walls turn it without stones, the fourth turn brings out
// its tongue, which hurts a ball in front of it; the tongue's end makes the next wall stun it.
TEST_F(Skeleton, TongueAfterFourTurnsThenTheNextWallStuns) {
    Load(false);
    eng::Destroy(frog->gameObject());
    Frames(1);
    eng::SceneObject* o = eng::Scene::Current().Instantiate("prefabs/bosses/LevelBoss.json", {0, 1.3f, 0}, 0);
    frog = o->GetComponent<LevelBoss>();
    Frames(1);
    o->GetComponent<eng::Rigidbody>()->setSimulated(true);
    frog->isStoneAttack = false;
    frog->currentHealth = 3;
    frog->BeginFight();
    ASSERT_TRUE(Within(40, [&] { return frog->tongAttack; }));
    EXPECT_EQ(frog->turnCount, 4);
    EXPECT_EQ(eng::FindObjectOfType<AttentionStone>(), nullptr) << "no stones at 3 health";
    // A ball just in front of the frog, out of reach of its body.
    SpawnBall({FrogX() + frog->Direction.x * 2.8f, 0.6f});
    Frames(2);
    int hits = PlayerHealth::playerHealth->currentHealth;
    ASSERT_TRUE(Within(3, [&] { return !frog->tongAttack; })) << "the tongue's clip ends the attack";
    EXPECT_LT(PlayerHealth::playerHealth->currentHealth, hits) << "the tongue hurt the ball";
    EXPECT_TRUE(frog->isTakeDamage);
    EXPECT_TRUE(frog->isWalk);
    float speed = frog->WalkSpeed;
    eng::Destroy(Player::player->gameObject());
    ASSERT_TRUE(Within(12, [&] { return frog->isConfused; }));
    EXPECT_NEAR(frog->hamleTimer, 5, 0.02f);
    EXPECT_FLOAT_EQ(frog->WalkSpeed, speed + 0.12f);
    EXPECT_FALSE(frog->isTakeDamage);
}
