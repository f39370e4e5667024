// The spider (the shipped SpiderBoss template) in a walled pit: its squirts, the attack its
// health picks at a wall, the hedgehog call and its end, the hit sound, and the wall met
// while a web of an earlier attack is still flying.
#include <cmath>

#include "ArenaWorld.h"
#include "bosses/LevelBoss2.h"
#include "enemies/AttentionStone.h"
#include "enemies/HedgehogEnemy.h"
#include "enemies/SeedAmmo.h"

namespace {

class SpiderTest : public ArenaWorld<LevelBoss2> {
protected:
    void SetUp() override {
        ArenaWorld::SetUp();
        LoadArena("spider_pit.json", 27);
    }
    // The fight as the manager starts it, at `health`, with no attack armed.
    void Begin(int health, bool attackArmed = false) {
        boss->currentHealth = health;
        boss->isWebAttack = attackArmed;
        boss->BeginFight();
    }
    // Steps until the spider walks, then until it stops at a wall.
    bool UntilWall(double seconds = 12) {
        return Within(seconds, [&] { return boss->isWalk; }) && Within(seconds, [&] { return !boss->isWalk; });
    }
    // ... and the attack has begun (it starts in the frame after the wall).
    bool UntilAttack(double seconds = 12) {
        bool atWall = UntilWall(seconds) && boss->isWebAttack;
        Frames(1);
        return atWall;
    }
};

}  // namespace

// The fight's first wall: four squirts 1 s apart shoot 1, 2, 1 and 2 webs ahead of the spider,
// and 2 s after the last squirt it stands stunned for 5 s, a little faster afterwards.
TEST_F(SpiderTest, FourSquirtsShootSixWebsAheadThenTheSpiderIsStunned) {
    Begin(9, /*attackArmed*/ true);
    ASSERT_TRUE(UntilAttack());
    float speed = boss->WalkSpeed;
    ASSERT_TRUE(boss->WebFireRunning());
    Seen webs;
    bool flyAway = false;
    double t0 = Now();
    while (boss->isWebAttack && Now() - t0 < 10) {
        Frames(1);
        Seen before = webs;
        Note<SeedAmmo>(webs);
        if (before.empty() && !webs.empty()) {
            Frames(10);  // grown and on its way
            SeedAmmo* w = eng::FindObjectOfType<SeedAmmo>();
            ASSERT_NE(w, nullptr);
            // It walked left to the wall and turned there: the webs fly right, into the pit.
            flyAway = boss->Direction.x > 0 && boss->transform()->localScale().x > 0 &&
                      std::fabs(w->GetComponent<eng::Rigidbody>()->velocity().x - 6) < 0.01f &&
                      std::fabs(w->transform()->localScale().x - 0.75f) < 0.01f;
        }
    }
    EXPECT_EQ(webs.size(), 6u);
    EXPECT_TRUE(flyAway) << "webs fly the way the spider faces, away from the wall it turned at";
    EXPECT_NEAR(Now() - t0, 0.8 + 4 + 2, 0.1);  // t0 is a frame into the attack
    EXPECT_TRUE(boss->isConfused);
    EXPECT_NEAR(boss->hamleTimer, 5, 0.05);
    EXPECT_FLOAT_EQ(boss->WalkSpeed, speed + 0.25f);
    EXPECT_EQ(boss->fireCount, 0) << "the next attack starts again with one web";
}

namespace {
struct NextAttack {
    const char* name;
    int health;
    int damage;  // 2 with the double-damage power-up
    int after;
    bool webs, hedgehogs, warnings;  // what the next wall brings
};
class SpiderNextAttack : public SpiderTest, public ::testing::WithParamInterface<NextAttack> {};
}  // namespace

// The health after a hit picks the attack at the next wall.
TEST_P(SpiderNextAttack, AfterAHitTheNextWallBrings) {
    const NextAttack& c = GetParam();
    Begin(c.health);
    boss->takeBossDamageValue = c.damage;
    Stunned(5);
    boss->ContactWithBall(BossX() + 2, false);
    ASSERT_EQ(boss->currentHealth, c.after);
    ASSERT_TRUE(UntilWall());
    Seen webs, hedgehogs, warnings;
    for (int i = 0; i < 180; ++i) {
        Frames(1);
        Note<SeedAmmo>(webs);
        Note<HedgehogEnemy>(hedgehogs);
        Note<AttentionStone>(warnings);
    }
    EXPECT_EQ(!webs.empty() && warnings.empty(), c.webs) << c.name;
    EXPECT_EQ(!hedgehogs.empty(), c.hedgehogs) << c.name;
    EXPECT_EQ(!warnings.empty(), c.warnings) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Spider, SpiderNextAttack,
    ::testing::Values(NextAttack{"from 9 to 8: webs", 9, 1, 8, true, false, false},
                      NextAttack{"from 8 to 7: hedgehogs", 8, 1, 7, false, true, false},
                      NextAttack{"double damage from 6 to 4: web rain", 6, 2, 4, false, false, true},
                      NextAttack{"from 3 to 2: no attack", 3, 1, 2, false, false, false}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// The hedgehog call ends only when no hedgehog at all is left, even one the spider did not call.
TEST_F(SpiderTest, TheSpawnAttackEndsOnlyWhenNoHedgehogIsLeftAnywhere) {
    eng::SceneObject* stray = eng::Scene::Current().Instantiate("prefabs/enemies/HedgehogEnemy.json", {18, 0.47f, 0});
    Begin(6);
    ASSERT_TRUE(UntilAttack());
    float speed = boss->WalkSpeed;
    ASSERT_TRUE(Within(2, [&] { return Count<HedgehogEnemy>() == 2; })) << "one hedgehog called, beside the stray";
    for (HedgehogEnemy* h : eng::FindObjectsOfType<HedgehogEnemy>())
        if (h->gameObject() != stray) h->EnemyKill(0);
    Seconds(3);
    EXPECT_TRUE(boss->isWebAttack) << "the stray hedgehog keeps the attack going";
    EXPECT_FALSE(boss->isConfused);
    stray->GetComponent<HedgehogEnemy>()->EnemyKill(0);
    ASSERT_TRUE(Within(3, [&] { return boss->isConfused; }));
    EXPECT_FALSE(boss->isWebAttack);
    EXPECT_TRUE(boss->enemySpawn) << "the next wall may call again";
    EXPECT_EQ(boss->spawnCount, 2) << "one more hedgehog next time";
    EXPECT_NEAR(boss->hamleTimer, 5, 0.05);
    EXPECT_FLOAT_EQ(boss->WalkSpeed, speed + 0.12f);
}

// A hit through a trigger area (the fangs' reach) sounds quieter than a hit on the body.
TEST_F(SpiderTest, ATriggerAreaHitSoundsQuieterThanASolidOne) {
    eng::AudioSystem::Install(eng::AudioDevice::None);
    Begin(9);
    Stunned(5);
    boss->ContactWithBall(BossX() + 2, true);
    Frames(1);
    boss->ContactWithBall(BossX() + 2, false);  // still in the pause after the first hit
    std::vector<float> volumes;
    for (const auto& p : eng::AudioSystem::Get().Playing())
        if (p.clip == boss->DamageClip.path) volumes.push_back(p.volume);
    eng::AudioSystem::Shutdown();
    EXPECT_EQ(boss->currentHealth, 7);
    ASSERT_EQ(volumes.size(), 2u);
    EXPECT_FLOAT_EQ(volumes[0], 1.0f);
    EXPECT_FLOAT_EQ(volumes[1], 1.1f);
}

// With 8 or more health, a wall reached while a web of the last attack still flies arms the
// attack without its squirts; the spider must not stand there for good: it squirts, is
// stunned, and walks again.
TEST_F(SpiderTest, AWallMetWhileAWebStillFliesNeverStallsTheFight) {
    Begin(9);
    boss->currentWebFire = false;  // the last attack has run
    eng::SceneObject* web = eng::Scene::Current().Instantiate(boss->webAmmo.path, {0, 5, 0});
    web->GetComponent<SeedAmmo>()->DestroyTime = 60;  // still in the air at the wall
    ASSERT_TRUE(UntilAttack());
    ASSERT_FALSE(boss->currentWebFire) << "the wall did not re-arm the squirts: a web is flying";
    ASSERT_TRUE(Within(1, [&] { return boss->WebFireRunning(); })) << "the armed attack squirts";
    EXPECT_TRUE(Within(8, [&] { return boss->isConfused && !boss->isWebAttack; }));
    EXPECT_TRUE(Within(6, [&] { return boss->isWalk; })) << "the fight goes on";
    EXPECT_NE(eng::FindObjectOfType<SeedAmmo>(), nullptr) << "the old web was still there all along";
}
