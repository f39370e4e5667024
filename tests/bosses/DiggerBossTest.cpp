// The digger (the shipped DiggerBoss template) in a walled pit with its two hidden centipedes
// and the boss level manager: the power-up bought before it shows, the attack its health
// picks, the burrow phase's walls, the mushroom call's growth and the throw of one, then two
// stones.
#include <cmath>

#include "ArenaWorld.h"
#include "bosses/BossLevelManager.h"
#include "bosses/LevelBoss3.h"
#include "core/RewardKind.h"
#include "core/StoreKeys.h"
#include "enemies/CentipedeEnemy.h"
#include "enemies/MushroomEnemy.h"
#include "enemies/SabitDusmanManager.h"

namespace {

class DiggerTest : public ArenaWorld<LevelBoss3> {
protected:
    void SetUp() override {
        ArenaWorld::SetUp();
        LoadArena("digger_pit.json", 40);
        manager = eng::FindObjectOfType<BossLevelManager>();
        ASSERT_NE(manager, nullptr);
    }
    // The fight as the manager starts it (the digger shown), then at `health`.
    void Begin(int health, float speed = 0) {
        manager->YurumeyeGec();
        Frames(1);
        boss->currentHealth = health;
        if (speed > 0) boss->WalkSpeed = speed;
    }
    // Steps until the digger walks, then until it turns at a wall; false after `seconds`.
    bool UntilWall(double seconds = 15) {
        if (!Within(seconds, [&] { return boss->isWalk; })) return false;
        bool facing = boss->isWalkingLeft;
        return Within(seconds, [&] { return boss->isWalkingLeft != facing; });
    }
    BossLevelManager* manager = nullptr;
};

}  // namespace

// The digger first wakes when the manager shows it, after the power-up panel: a double damage
// earned on the panel must still be there, so a hit takes 2.
TEST_F(DiggerTest, ADoubleDamageBoughtBeforeTheFightHoldsForTheHiddenDigger) {
    ASSERT_FALSE(boss->gameObject()->activeSelf()) << "hidden until the fight";
    eng::Store::Get().SetInt(keys::Odul(RewardKind::BossDoubleDamage), 1);
    manager->isOdul = true;
    Frames(3);
    ASSERT_EQ(boss->takeBossDamageValue, 2) << "the panel's grant reached the hidden digger";
    Begin(12);
    ASSERT_TRUE(boss->gameObject()->activeSelf());
    EXPECT_EQ(boss->takeBossDamageValue, 2) << "its first activation keeps the power-up";
    Stunned(5);
    boss->ContactWithBall(BossX() + 2, false);
    EXPECT_EQ(boss->currentHealth, 10);
}

TEST_F(DiggerTest, WithoutThePowerUpAHitTakesOne) {
    Begin(12);
    EXPECT_EQ(boss->takeBossDamageValue, 1);
    Stunned(5);
    boss->ContactWithBall(BossX() + 2, false);
    EXPECT_EQ(boss->currentHealth, 11);
}

namespace {
struct DiggerNext {
    const char* name;
    int health, damage, after;
    bool stones, mushrooms;
    int turnCount;  // counted at the wall
};
class DiggerNextAttack : public DiggerTest, public ::testing::WithParamInterface<DiggerNext> {};
}  // namespace

// A double-damage hit from 12 lands in the burrow phase (its walls count and bring no attack),
// one from 11 skips it and the next wall calls mushrooms.
TEST_P(DiggerNextAttack, AfterAHitTheNextWallBrings) {
    const DiggerNext& c = GetParam();
    Begin(c.health, 4);
    boss->isStoneAttack = false;
    boss->takeBossDamageValue = c.damage;
    Stunned(5);
    boss->ContactWithBall(BossX() + 2, false);
    ASSERT_EQ(boss->currentHealth, c.after);
    ASSERT_TRUE(UntilWall());
    Seen stones, mushrooms;
    for (int i = 0; i < 150; ++i) {
        Frames(1);
        Note<SabitDusmanManager>(stones);
        Note<MushroomEnemy>(mushrooms);
    }
    EXPECT_EQ(!stones.empty(), c.stones) << c.name;
    EXPECT_EQ(!mushrooms.empty(), c.mushrooms) << c.name;
    EXPECT_EQ(boss->turnCount, c.turnCount) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Digger, DiggerNextAttack,
    ::testing::Values(DiggerNext{"from 12 to 11: stones", 12, 1, 11, true, false, 0},
                      DiggerNext{"double damage from 12 to 10: burrow phase", 12, 2, 10, false, false, 1},
                      DiggerNext{"double damage from 11 to 9: mushrooms", 11, 2, 9, false, true, 0}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// At 10 health: the third wall sends it under the ground, the fourth releases the centipedes,
// and no wall stuns it before the sixth, nor after it while a centipede lives.
TEST_F(DiggerTest, AtTenNoStunBeforeTheSixthWallAndOnlyOnceBothCentipedesAreDead) {
    Begin(10, 4);
    for (int wall = 1; wall <= 6; ++wall) {
        bool stunned = false;
        bool facing = boss->isWalkingLeft;
        ASSERT_TRUE(Within(15, [&] {
            stunned = stunned || boss->isConfused;
            return boss->isWalkingLeft != facing;
        })) << "wall " << wall;
        EXPECT_FALSE(stunned || boss->isConfused) << "wall " << wall;
        EXPECT_EQ(boss->isTopraktaWalk, wall >= 3) << "wall " << wall;
        if (wall == 4) {
            EXPECT_TRUE(Within(4, [&] { return Count<CentipedeEnemy>() == 2; })) << "the centipedes come out";
        }
    }
    EXPECT_EQ(Count<CentipedeEnemy>(), 2);
    // One centipede dead: the next wall still does not stun it.
    eng::FindObjectsOfType<CentipedeEnemy>()[0]->EnemyKill(0);
    bool facing = boss->isWalkingLeft;
    ASSERT_TRUE(Within(15, [&] { return boss->isWalkingLeft != facing; }));
    EXPECT_FALSE(boss->isConfused) << "one centipede still lives";
    eng::FindObjectsOfType<CentipedeEnemy>()[0]->EnemyKill(0);
    facing = boss->isWalkingLeft;
    ASSERT_TRUE(Within(15, [&] { return boss->isWalkingLeft != facing; }));
    EXPECT_TRUE(boss->isConfused) << "both are dead: the wall stuns it";
    EXPECT_NEAR(boss->hamleTimer, 5, 0.05);
}

// Each mushroom call brings one more than the last, up to three, and lasts while any lives.
TEST_F(DiggerTest, MushroomCallsGrowToThreeAndStopThere) {
    Begin(8, 4);
    boss->isStoneAttack = false;
    std::vector<int> called;
    for (int round = 0; round < 4; ++round) {
        ASSERT_TRUE(Within(20, [&] { return boss->isEnemySpawn; })) << "round " << round;
        Seen mushrooms = Watch<MushroomEnemy>(4);
        called.push_back(int(mushrooms.size()));
        EXPECT_TRUE(boss->isEnemySpawn) << "the call waits while its mushrooms live";
        for (MushroomEnemy* m : eng::FindObjectsOfType<MushroomEnemy>()) m->EnemyKill(0);
        ASSERT_TRUE(Within(3, [&] { return boss->isConfused && !boss->isEnemySpawn; })) << "round " << round;
    }
    EXPECT_EQ(called, (std::vector<int>{1, 2, 3, 3}));
    EXPECT_EQ(boss->spawnCount, 3);
}

// The throw clip calls ThrowStoneFire twice: one stone, then two 0.25 s apart; the next
// throw attack starts again with one.
TEST_F(DiggerTest, AThrowThrowsOneStoneThenTwoAndTheNextStartsWithOne) {
    Begin(12, 4);
    for (int attack = 0; attack < 2; ++attack) {
        ASSERT_TRUE(Within(20, [&] { return Count<SabitDusmanManager>() > 0; })) << "attack " << attack;
        Frames(12);  // grown
        std::vector<SabitDusmanManager*> first = eng::FindObjectsOfType<SabitDusmanManager>();
        ASSERT_EQ(first.size(), 1u) << "attack " << attack;
        EXPECT_NEAR(std::fabs(first[0]->transform()->localScale().y), 0.75f, 0.01f);
        EXPECT_EQ(boss->fireCount, 1);
        ASSERT_TRUE(Within(1.5, [&] { return Count<SabitDusmanManager>() == 2; }));
        EXPECT_TRUE(Within(0.3, [&] { return Count<SabitDusmanManager>() == 3; })) << "the second of the pair";
        Frames(12);
        for (SabitDusmanManager* s : eng::FindObjectsOfType<SabitDusmanManager>())
            if (s != first[0]) EXPECT_NEAR(std::fabs(s->transform()->localScale().y), 0.7f, 0.01f);
        ASSERT_TRUE(Within(3, [&] { return boss->isConfused && boss->fireCount == 0; }));
        ASSERT_TRUE(Within(8, [&] { return Count<SabitDusmanManager>() == 0; })) << "the stones roll away and go";
    }
}
