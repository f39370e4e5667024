// The turtle and the snail on a floor: shells, hops, slides, kills and rewards.
#include <cmath>
#include <vector>

#include "core/Boss.h"
#include "enemies/EnemyContract.h"
#include "enemies/EnemyWorld.h"
#include "enemies/SnailEnemy.h"
#include "enemies/TurtleEnemy.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collider.h"
#include "player/Player.h"
#include "player/PlayerHealth.h"
#include "effects/EntityRenderer.h"
#include "enemies/RewardPopup.h"
#include "engine/ui/Text.h"

using eng::Vec2;

namespace {

// What a shelled walker did, sampled every frame of its shell phase.
struct ShellTrace {
    std::vector<double> hops;      // times the shell was thrown up
    double slideStart = -1;        // first time it moved sideways
    double slideEnd = -1;          // last time it moved sideways
    double comeOutAt = -1;         // isComeOutShell raised
};

// Follows a walker from the moment of the call, so it has to be called right after the stomp for
// the times to count from there. The frames callback must advance one frame of 1/60 s, because the
// loop runs seconds * 60 times. Times that stay at -1 mean the event did not happen, which makes
// the callers' comparisons fail.
template <class W>
ShellTrace TraceShell(EnemyWorld& w, W* e, double seconds, std::function<void()> frames) {
    ShellTrace tr;
    double t0 = eng::Time::time();
    float lastX = e->transform()->position().x, lastVy = 0;
    for (int i = 0; i < int(seconds * 60); ++i) {
        frames();
        double t = eng::Time::time() - t0;
        float x = e->transform()->position().x, vy = e->Rb->velocity().y;
        // A throw shows as a jump in upward speed from below 1 to above 3 within one frame, so the
        // frames of rising that follow do not count as further hops.
        if (vy > 3.0f && lastVy < 1.0f) tr.hops.push_back(t);
        if (std::fabs(x - lastX) > 1e-4f) {
            // The start is kept from the first sideways move, while the end is overwritten by each
            // later one.
            if (tr.slideStart < 0) tr.slideStart = t;
            tr.slideEnd = t;
        }
        if (e->isComeOutShell && tr.comeOutAt < 0) tr.comeOutAt = t;
        lastX = x;
        lastVy = vy;
    }
    return tr;
}

}  // namespace

// Spawns walkers from their templates just above the floor. A first kill sends a walker into its
// shell and a second one kills it, and the tests below build on that order.
class WalkerTest : public EnemyWorld {
protected:
    TurtleEnemy* Turtle(Vec2 at = {0, 0.56f}) {
        return Spawn("prefabs/enemies/TurtleEnemy.json", at)->GetComponent<TurtleEnemy>();
    }
    SnailEnemy* Snail(Vec2 at = {0, 0.5f}) {
        return Spawn("prefabs/enemies/SnailEnemy.json", at)->GetComponent<SnailEnemy>();
    }
};

TEST_F(WalkerTest, StompedTurtleHopsTwiceSlidesAndWalksOutAtWalkingSpeed) {
    Load("enemies/floor.json");
    TurtleEnemy* t = Turtle();
    t->isWalk = false;  // a running turtle: the stomp must still bring it out walking
    Seconds(0.5);
    ASSERT_TRUE(enemies::KillEnemy(t->gameObject(), enemies::Caller::Stomp));
    EXPECT_TRUE(t->isGoInShell);
    EXPECT_TRUE(t->isWalk);
    EXPECT_EQ(Coins(), 0);

    // 5.2 s reaches just past the come-out at 5.0. The hops are 0.85 s apart, the slide lasts 2.2
    // s (2.8 to 5.0), and the 0.04 tolerance allows a little over two frames.
    ShellTrace tr = TraceShell(*this, t, 5.2, [&] { Frames(1); });
    ASSERT_EQ(tr.hops.size(), 2u);
    EXPECT_NEAR(tr.hops[0], 0.85, 0.04);
    EXPECT_NEAR(tr.hops[1], 1.70, 0.04);
    EXPECT_NEAR(tr.slideStart, 2.8, 0.04);
    EXPECT_NEAR(tr.slideEnd, 5.0, 0.04);
    EXPECT_NEAR(tr.comeOutAt, 5.0, 0.04);

    // The come-out clip's event ends the shell phase; then it walks, not runs.
    Seconds(1.0);
    EXPECT_FALSE(t->isGoInShell);
    EXPECT_FALSE(t->isRun);
    float x0 = t->transform()->position().x;
    Seconds(1.0);
    // One second of walking covers WalkSpeed units, so distance and speed can be compared
    // directly. The sign is dropped because the slide may leave it facing either way.
    EXPECT_NEAR(std::fabs(t->transform()->position().x - x0), t->WalkSpeed, 0.05);
}

TEST_F(WalkerTest, SnailHopsOnceAndSlidesAfterOnePointNineThreeSeconds) {
    Load("enemies/floor.json");
    SnailEnemy* s = Snail();
    Seconds(0.5);
    s->EnemyKill(0);
    // The snail's shell phase runs longer than the turtle's: one hop, then about 4.07 s of sliding
    // (1.93 to 6.0), so the trace needs 6.2 s.
    ShellTrace tr = TraceShell(*this, s, 6.2, [&] { Frames(1); });
    ASSERT_EQ(tr.hops.size(), 1u);
    EXPECT_NEAR(tr.hops[0], 0.85, 0.04);
    EXPECT_NEAR(tr.slideStart, 1.93, 0.04);
    EXPECT_NEAR(tr.slideEnd, 6.0, 0.04);
    EXPECT_NEAR(tr.comeOutAt, 6.0, 0.04);
}

TEST_F(WalkerTest, TwoStompsInConsecutiveFramesShellThenKillAndPay) {
    Load("enemies/floor.json");
    TurtleEnemy* t = Turtle();
    eng::Ref<eng::SceneObject> obj(t->gameObject());
    Seconds(0.2);
    t->EnemyKill(0);
    // A single frame apart is enough for the second stomp to count as a new one; the shell gives
    // no grace period.
    Frames(1);
    t->EnemyKill(0);
    EXPECT_TRUE(t->isDeath);
    // The kill switches these off at once, with no frame run in between, while the object itself
    // stays in the scene a little longer.
    EXPECT_FALSE(t->enabled());
    EXPECT_FALSE(t->GetComponent<eng::Collider>()->enabled());
    EXPECT_FALSE(t->GetComponent<EntityRenderer>()->enabled());
    EXPECT_EQ(Coins(), 250);
    EXPECT_EQ(CountNamed("EnemyDeathEffect"), 1);
    ASSERT_EQ(CountNamed("OdulText"), 1);
    eng::SceneObject* popup = eng::Scene::Current().Find("OdulText");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->transform().GetChild(0)->gameObject()->GetComponent<eng::Text>()->text, "+250");
    EXPECT_NEAR(popup->GetComponent<RewardPopup>()->anchor.y, t->transform()->position().y + 1, 1e-4);
    // A further stomp on the dead shell does nothing.
    t->EnemyKill(0);
    EXPECT_EQ(Coins(), 250);
    // Brackets the removal: the object is still there 0.45 s after the kill and gone by 0.55 s.
    Seconds(0.45);
    EXPECT_TRUE(obj);
    Seconds(0.1);
    EXPECT_FALSE(obj);
}

// A stand-in for the first boss: the walkers only ask whether the first boss is there.
class FakeLevelBoss : public eng::Behaviour, public Boss {
public:
    int BossNumber() const override { return 1; }
    // The type is described by hand under the name "LevelBoss", not the class's own name, so a
    // lookup by type name finds this object as the boss. The table is built once, on first use,
    // and lists no fields.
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

// Two kills per case, shell first and then death. Argument 0 without a boss pays 250 and shows one
// popup; argument 1, or a boss in the scene, pays nothing. The death effect appears once in all
// three cases.
TEST_F(WalkerTest, RewardOnlyForAStompWithoutABoss) {
    struct Case { int arg; bool boss; int coins; int popups; };
    for (Case c : {Case{0, false, 250, 1}, Case{1, false, 0, 0}, Case{0, true, 0, 0}}) {
        SCOPED_TRACE("arg " + std::to_string(c.arg) + (c.boss ? " with boss" : ""));
        // Coins are compared with absolute amounts below, so the 250 from the first case must not
        // carry over into the next.
        SetUp();
        Load("enemies/floor.json");
        if (c.boss) eng::Scene::Current().CreateObject("Boss")->AddComponent(std::make_unique<FakeLevelBoss>());
        SnailEnemy* s = Snail();
        Frames(1);
        s->EnemyKill(c.arg);  // into the shell
        Frames(1);
        s->EnemyKill(c.arg);
        EXPECT_TRUE(s->isDeath);
        EXPECT_EQ(Coins(), c.coins);
        EXPECT_EQ(CountNamed("OdulText"), c.popups);
        EXPECT_EQ(CountNamed("EnemyDeathEffect"), 1);
    }
}

// The water's host: drowning routines run on it.
class WaterHost : public eng::Behaviour {
public:
    const eng::TypeInfo& type() const override {
        static eng::TypeInfo info = [] {
            eng::TypeInfo i;
            i.name = "WaterHost";
            i.fields = std::make_shared<eng::FieldTableBase>();
            return i;
        }();
        return info;
    }
};

// Walks through the drowning by time since its start: dead and without a collider at once, hidden
// and out of the simulation by 0.35 s, one death effect by 0.55 s, removed by 0.95 s.
TEST_F(WalkerTest, DrowningPaysNothingAndIgnoresASecondStart) {
    Load("enemies/floor.json");
    auto* water = static_cast<WaterHost*>(
        eng::Scene::Current().CreateObject("Water")->AddComponent(std::make_unique<WaterHost>()));
    TurtleEnemy* t = Turtle();
    eng::Ref<eng::SceneObject> obj(t->gameObject());
    Frames(1);
    ASSERT_TRUE(enemies::DrownEnemy(t->gameObject(), *water));
    EXPECT_TRUE(t->isDeath);
    EXPECT_FALSE(t->GetComponent<eng::Collider>()->enabled());
    EXPECT_TRUE(t->GetComponent<EntityRenderer>()->enabled());  // still visible while it bubbles
    Seconds(0.1);
    // This second start falls inside the first routine. If it ran a routine of its own, the death
    // effect could be counted twice below.
    enemies::DrownEnemy(t->gameObject(), *water);
    Seconds(0.25);
    EXPECT_FALSE(t->GetComponent<EntityRenderer>()->enabled());
    EXPECT_TRUE(t->Rb->isKinematic());
    EXPECT_FALSE(t->Rb->simulated);
    Seconds(0.2);
    EXPECT_EQ(CountNamed("EnemyDeathEffect"), 1);
    EXPECT_EQ(Coins(), 0);
    Seconds(0.4);
    EXPECT_FALSE(obj);
}

// Calls the contact handler directly with a hand-built collision that fills in only the object and
// its collider. No frame runs between the call and the checks, so gravity and contacts cannot
// alter the speeds and they can be compared exactly.
TEST_F(WalkerTest, ContactThrowsTheBallAwayFromTheEnemyShellIncluded) {
    Load("enemies/floor.json");
    eng::SceneObject* ball = Spawn("prefabs/balls/Pellino.json", {-3, 0.5f});
    TurtleEnemy* t = Turtle({0, 0.56f});
    t->isWait = true;
    Frames(1);
    auto* rb = ball->GetComponent<eng::Rigidbody>();
    struct Case { float ballX; bool inShell; float vx; };
    for (Case c : {Case{-1.2f, false, -6.3f}, Case{1.2f, false, 6.3f}, Case{-1.2f, true, -6.3f}, Case{1.2f, true, 6.3f}}) {
        SCOPED_TRACE(std::to_string(c.ballX) + (c.inShell ? " shell" : ""));
        t->isGoInShell = c.inShell;
        // Placed relative to the turtle's present position, because the sign of this offset
        // decides the direction: 1.2 to the left gives -6.3, 1.2 to the right gives 6.3.
        ball->transform().setPosition(Vec2(t->transform()->position().x + c.ballX, 0.5f));
        eng::Collision hit;
        hit.gameObject = ball;
        hit.collider = ball->GetComponent<eng::Collider>();
        t->OnCollisionEnter2D(hit);
        EXPECT_FLOAT_EQ(rb->velocity().x, c.vx);
        EXPECT_FLOAT_EQ(rb->velocity().y, 5.2f);
    }
}

TEST_F(WalkerTest, BallRollingIntoAWalkerLosesAHit) {
    Load("enemies/floor.json");
    eng::SceneObject* ball = Spawn("prefabs/balls/Pellino.json", {-2.5f, 0.5f});
    TurtleEnemy* t = Turtle({0, 0.56f});
    t->isWait = true;
    Seconds(1.3);  // past the ball's protection at level start
    auto* health = ball->GetComponent<PlayerHealth>();
    int before = health->currentHealth;
    ball->GetComponent<eng::Rigidbody>()->setVelocity({4, 0});
    float minVx = 1;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        // Keeps the lowest speed seen, as the throw may already have faded by the last frame.
        minVx = std::min(minVx, ball->GetComponent<eng::Rigidbody>()->velocity().x);
    }
    // Exactly one hit in the whole second: being thrown clear must not cost a second one.
    EXPECT_EQ(health->currentHealth, before - 1);
    EXPECT_LT(minVx, -5.0f);  // thrown back to the left
}

TEST_F(WalkerTest, AWallTurnsAWalkerAtMostOncePerTurnTime) {
    Load("enemies/floor.json");
    // Walls one unit to each side: the wall ray always hits something.
    for (float x : {-1.0f, 1.0f}) {
        eng::SceneObject* wall = eng::Scene::Current().CreateObject("Wall");
        wall->layer = 8;
        // The centre lies at 1.25 and the wall is 0.5 wide, so its inner face stands at 1 unit
        // from the middle.
        wall->transform().setPosition(Vec2(x + x * 0.25f, 1));
        wall->AddComponent<eng::BoxCollider>()->size = {0.5f, 2};
    }
    TurtleEnemy* t = Turtle();
    t->isWait = true;
    std::vector<double> turns;
    bool facing = true;
    Frames(1);
    facing = t->isWalkingLeft;
    for (int i = 0; i < 6 * 60; ++i) {
        Frames(1);
        // A turn is a change of facing since the previous frame. The starting direction is read
        // after one frame, so setting up the turtle does not count as a turn.
        if (t->isWalkingLeft != facing) turns.push_back(Now());
        facing = t->isWalkingLeft;
    }
    ASSERT_EQ(turns.size(), 3u);
    for (size_t i = 1; i < turns.size(); ++i) EXPECT_GE(turns[i] - turns[i - 1], t->TurnTime);
}

// Clear sight adds up to 4 + 5.8 = 9.8 s at the first check, still running, and 10.2 s at the
// second, stopped. Had the 3 s of blocked sight counted, the chase would have ended before the
// first check; had the blocker restarted the countdown, it would still be running at the second.
TEST_F(WalkerTest, ChaseLastsTenSecondsOfClearSightAfterTheBallWasSeen) {
    Load("enemies/floor.json");
    TurtleEnemy* t = Turtle();
    t->isWait = true;
    auto sighted = [&](const char* tag, float x) {
        eng::SceneObject* o = eng::Scene::Current().CreateObject("Seen");
        o->tag = tag;
        o->layer = 10;
        o->transform().setPosition(Vec2(x, 0.5f));
        o->AddComponent<eng::BoxCollider>()->size = {0.5f, 0.5f};
        return o;
    };
    eng::SceneObject* ball = sighted("Player", -5);  // ahead of a turtle that faces left
    Frames(2);
    EXPECT_TRUE(t->isRun);
    ball->SetActive(false);
    Seconds(4);
    // Something else on the ball's layer blocks the sight: the countdown waits.
    eng::SceneObject* other = sighted("Untagged", -4);
    Seconds(3);
    other->SetActive(false);
    Seconds(5.8);
    EXPECT_TRUE(t->isRun);
    Seconds(0.4);
    EXPECT_FALSE(t->isRun);
}

// Uses real falls instead of calling the kill, so the stomp detection, the bounce and the
// two-stage death are tested together.
TEST_F(WalkerTest, BallLandingOnATurtleShellsItAndLandingAgainKillsIt) {
    Load("enemies/floor.json");
    TurtleEnemy* t = Turtle({0, 0.56f});
    t->isWait = true;
    eng::Ref<eng::SceneObject> obj(t->gameObject());
    eng::SceneObject* ball = Spawn("prefabs/balls/Pellino.json", {0, 2.6f});
    // The stomp rays (0.56 and 0.59 long) are tuned to a ball of radius 0.5.
    ball->GetComponent<eng::CircleCollider>()->radius = 0.5f;
    auto* rb = ball->GetComponent<eng::Rigidbody>();
    float topVy = 0;
    for (int i = 0; i < 40 && !t->isGoInShell; ++i) Frames(1);
    ASSERT_TRUE(t->isGoInShell);
    EXPECT_FALSE(t->isDeath);
    // These frames follow the bounce and also show that one landing counts as one stomp: the
    // turtle must still be alive after them.
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        topVy = std::max(topVy, rb->velocity().y);
    }
    EXPECT_GT(topVy, 5.0f);  // the stomp bounced the ball up
    EXPECT_FALSE(t->isDeath);
    // Drop it on the shell again.
    ball->GetComponent<eng::Rigidbody>()->setPosition({t->transform()->position().x, 2.6f});
    // Clears the upward speed of the bounce, so the ball falls from rest again. The shell is then
    // hit at most 70 frames (about 1.2 s) after it formed, well before the slide at 2.8 s could
    // carry it away.
    rb->setVelocity({0, 0});
    for (int i = 0; i < 60 && !t->isDeath; ++i) Frames(1);
    EXPECT_TRUE(t->isDeath);
    EXPECT_EQ(Coins(), 250);
    Seconds(0.6);
    EXPECT_FALSE(obj);
}

// A live ball behind it makes the turtle turn right and run; a dead ball leaves it facing left and
// not running. Both expectations follow from the one flag.
TEST_F(WalkerTest, HardTurtleTurnsOnABallBehindItUnlessTheBallIsDead) {
    for (bool dead : {false, true}) {
        SCOPED_TRACE(dead ? "dead ball" : "live ball");
        SetUp();
        Load("enemies/floor.json");
        TurtleEnemy* t = Turtle({0, 0.56f});
        t->isWait = true;
        t->HardEnemy = true;
        eng::SceneObject* ball = Spawn("prefabs/balls/Pellino.json", {4, 0.6f});  // behind a left-facing turtle
        ball->GetComponent<PlayerHealth>()->isDead = dead;
        Frames(3);
        EXPECT_EQ(t->isWalkingLeft, dead);  // the template starts facing left
        EXPECT_EQ(t->isRun, !dead);
    }
}

TEST_F(WalkerTest, WalkersFaceARandomWayOnlyInABossFight) {
    for (bool boss : {false, true}) {
        SCOPED_TRACE(boss ? "boss" : "no boss");
        SetUp();
        Load("enemies/floor.json");
        if (boss) eng::Scene::Current().CreateObject("Boss")->AddComponent(std::make_unique<FakeLevelBoss>());
        std::vector<TurtleEnemy*> ts;
        // Spreads the turtles 2 units apart, from x = -24 to 22.
        for (int i = 0; i < 24; ++i) ts.push_back(Turtle({float(i) * 2 - 24, 0.56f}));
        Frames(1);
        int left = 0;
        for (TurtleEnemy* t : ts) {
            // Facing is also kept in the sign of the horizontal scale, positive for left, and the
            // two must agree.
            EXPECT_EQ(t->isWalkingLeft, t->transform()->localScale().x > 0);
            EXPECT_GE(t->transform()->position().z, 1.0f);  // the turtle's random depth
            EXPECT_LE(t->transform()->position().z, 10.0f);
            left += t->isWalkingLeft;
        }
        if (boss) {
            // With an even draw, all 24 facing the same way has a chance of 2 in 2^24, about one
            // in eight million, so this check does not fail by bad luck in practice.
            EXPECT_GT(left, 0);
            EXPECT_LT(left, 24);
        } else {
            EXPECT_EQ(left, 24);
        }
    }
}
