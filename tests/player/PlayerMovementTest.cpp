// Rolling, probes, jumps, stomps and box pushes of the ball on a flat test level.
#include <cmath>

#include "BallWorld.h"
#include "core/Boss.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/camera/CameraRig.h"

using namespace eng;

namespace {
constexpr float kDt = 1.0f / 60.0f;

// Stands in for the first boss where its class is not built in: the ball only asks
// whether the first boss is in the scene.
class BossMarker : public Behaviour, public Boss {
    ROLLIVAN_COMPONENT(BossMarker)
public:
    int BossNumber() const override { return 1; }
};
const TypeInfo& BossMarker::StaticType() {
    static const TypeInfo& info = MakeTypeInfo<BossMarker>("LevelBoss");
    return info;
}
}  // namespace

class PlayerMovement : public BallWorld {};

TEST_F(PlayerMovement, FirstFrameStartsAtOnePlusOneStepAndTheRampStopsPastTop) {
    Load("player/flat.tmj");
    Settle();
    pad.Axis(1);
    Frames(1);
    // 1 + dt × PlayerSpeed, not dt × PlayerSpeed.
    EXPECT_FLOAT_EQ(ball().PlayerMainSpeed, 1 + kDt * ball().PlayerSpeed);
    EXPECT_TRUE(ball().MovementStart);

    float last = ball().PlayerMainSpeed, top = 0;
    int grew = 0;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        float s = ball().PlayerMainSpeed;
        ASSERT_GE(s, last);
        if (s > last) {
            ++grew;
            ASSERT_LT(last, 5.75f) << "grew after reaching the top";
            ASSERT_NEAR(s - last, kDt * ball().PlayerSpeed, 1e-5f);
        }
        last = top = s;
    }
    EXPECT_GE(top, 5.75f);
    EXPECT_LT(top, 5.75f + kDt * ball().PlayerSpeed);  // may pass the top by one step only
    EXPECT_GT(grew, 10);
    EXPECT_GT(body().velocity().x, 5.0f);  // the ball really rolls
}

// With the body out of the physics world its velocity changes only by the rolling rule,
// so each frame's factor can be read exactly.
struct FactorCase {
    float axis;
    double dt;
    float factor;
};

class RollingFactor : public BallWorld, public ::testing::WithParamInterface<FactorCase> {};

TEST_P(RollingFactor, ConvergesByTheSideFactorPerFrame) {
    FactorCase c = GetParam();
    Load("player/flat.tmj");
    body().setSimulated(false);
    body().setVelocity({0, 0});
    pad.Axis(c.axis);
    float v = 0;
    for (int i = 0; i < 12; ++i) {
        Frames(1, c.dt);
        float target = std::fabs(c.axis) * ball().PlayerMainSpeed;
        v += (target - v) * c.factor;
        ASSERT_NEAR(body().velocity().x, v, 1e-4f) << "frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Sides, RollingFactor,
                         ::testing::Values(FactorCase{1, 1.0 / 60, 0.02f * 12.3f},   // right: fixed 0.246
                                           FactorCase{-1, 1.0 / 60, 12.3f / 60},    // left: 12.3 × dt
                                           FactorCase{1, 1.0 / 30, 0.02f * 12.3f},  // right ignores the frame time
                                           FactorCase{-1, 1.0 / 30, 12.3f / 30},
                                           FactorCase{0.5f, 1.0 / 60, 0.02f * 12.3f}));

TEST_F(PlayerMovement, ReversalBrakesThroughZeroBeforeRollingBack) {
    Load("player/flat.tmj");
    Settle();
    pad.Axis(1);
    Frames(90);
    ASSERT_GE(ball().PlayerMainSpeed, 5.75f);
    pad.Axis(-1);
    Frames(1);
    EXPECT_TRUE(ball().MovementStart);  // no frame of zero input: the ramp carries on
    EXPECT_GT(body().velocity().x, 4.0f);
    float speed = ball().PlayerMainSpeed;
    bool speedCrossed = false;
    int frames = 0;
    while (body().velocity().x > 0 && frames < 300) {
        Frames(1);
        ++frames;
        EXPECT_LE(ball().PlayerMainSpeed, speed);
        speed = ball().PlayerMainSpeed;
        speedCrossed = speedCrossed || speed < 0;
    }
    EXPECT_TRUE(speedCrossed) << "the ball turned before its speed went through zero";
    EXPECT_GT(frames, 60);  // about 5.75 / 4 s of braking
    Frames(120);
    EXPECT_LT(body().velocity().x, -4.0f);
}

TEST_F(PlayerMovement, ReleaseAfterTheFirstSecondDropsTheSpeedButTheBallCoasts) {
    Load("player/flat.tmj");
    pad.Axis(1);
    Until(1.5);
    body().setSimulated(false);  // only the rolling rule acts on the velocity now
    Frames(1);
    float v = body().velocity().x;
    pad.Axis(0);
    Frames(1);
    EXPECT_EQ(ball().PlayerMainSpeed, 0.0f);
    EXPECT_FALSE(ball().MovementStart);
    EXPECT_NEAR(body().velocity().x, v * (1 - kDt * 0.25f), 1e-4f);
}

TEST_F(PlayerMovement, ReleaseInTheFirstSecondOnlyScalesTheSpeed) {
    Load("player/flat.tmj");
    pad.Axis(1);
    Until(0.5);
    float s = ball().PlayerMainSpeed;
    pad.Axis(0);
    Frames(1);
    double g = Time::time();
    EXPECT_NEAR(ball().PlayerMainSpeed, s * (1 - float(g)), 1e-3f);
    EXPECT_GT(ball().PlayerMainSpeed, 0.0f);
}

TEST_F(PlayerMovement, JumpsOnlyFromTheGroundAndPuffsDust) {
    Load("player/flat.tmj");
    Settle();
    auto dustCount = [] {
        int n = 0;
        for (auto& o : Scene::Current().objects()) n += o->name == "DustPuff" && !o->destroyQueued();
        return n;
    };
    pad.Press(KeyCode::Space);
    Frames(1);
    pad.Release(KeyCode::Space);
    EXPECT_NEAR(body().velocity().y, ball().PlayerJumpForce, 0.3f);
    EXPECT_TRUE(ball().isDustActive);
    EXPECT_EQ(dustCount(), 1);
    double jumped = Time::time();
    Frames(10);
    ASSERT_FALSE(ball().grounded());
    pad.Press(KeyCode::W);  // W in the air: no second jump
    Frames(1);
    pad.Release(KeyCode::W);
    EXPECT_LT(body().velocity().y, ball().PlayerJumpForce - 0.5f);
    // The landing puff comes once the ball is back on the ground; the jump's own puff
    // has cleaned itself up by then (it lives 1 s, the jump lasts longer).
    ASSERT_TRUE(FramesUntil([&] { return !ball().isDustActive; }, 200));
    EXPECT_TRUE(ball().grounded());
    EXPECT_GT(Time::time() - jumped, 1.0);
    EXPECT_EQ(dustCount(), 1);
}

// On a 45 degree slope the ground under the centre is out of the ground ray's reach; the
// ball still stands on it, so it can jump, resting or rolling, up or down the slope.
TEST_F(PlayerMovement, JumpsFromA45DegreeSlope) {
    struct Case { const char* what; Vec2 at; float axis; };
    const Case cases[] = {
        {"resting on the way up", {14.0f, 5.72f}, 0},
        {"rolling up", {13.5f, 5.22f}, 1},
        {"rolling down the far side", {21.5f, 5.72f}, 1},
    };
    for (const Case& c : cases) {
        Engine::Get().ResetWorld();
        Load("player/slopes.tmj");
        body().setPosition(c.at);
        body().setVelocity({0, 0});
        pad.Axis(c.axis);
        Frames(12);
        ASSERT_FALSE(ball().ZeminControlRay) << c.what << ": the ground ray alone would miss the slope";
        ASSERT_TRUE(ball().grounded()) << c.what;
        pad.Press(32);
        Frames(1);
        pad.Release(32);
        EXPECT_NEAR(body().velocity().y, ball().PlayerJumpForce, 0.4f) << c.what;
        Frames(6);
        EXPECT_FALSE(ball().grounded()) << c.what << ": in the air after the jump";
        pad.Axis(0);
    }
}

// A key-down one frame before the ground ray reaches the ground is lost.
TEST_F(PlayerMovement, KeyDownOneFrameBeforeLandingDoesNotJump) {
    auto dropAndLand = [&](int pressFrame) {
        Engine::Get().ResetWorld();
        Load("player/flat.tmj");
        Settle();
        body().setPosition(ballPos() + Vec2{0, 1.5f});
        body().setVelocity({0, 0});
        int frame = 0, landed = -1;
        for (; frame < 120 && landed < 0; ++frame) {
            if (frame == pressFrame) pad.Press(KeyCode::UpArrow);
            Frames(1);
            if (frame == pressFrame) pad.Release(KeyCode::UpArrow);
            if (ball().grounded()) landed = frame;
        }
        Frames(3);
        return std::pair{landed, body().velocity().y};
    };
    auto [landed, vyNoPress] = dropAndLand(-1);
    ASSERT_GT(landed, 5);
    EXPECT_LT(std::fabs(vyNoPress), 1.0f);
    auto [landedEarly, vyEarly] = dropAndLand(landed - 1);
    EXPECT_EQ(landedEarly, landed);
    EXPECT_LT(vyEarly, 1.0f) << "jumped from a key-down made in the air";
    auto [landedOnTime, vyOnTime] = dropAndLand(landed);
    EXPECT_GT(vyOnTime, 3.0f) << "a key-down in the landing frame jumps";
}

class BossJump : public BallWorld, public ::testing::WithParamInterface<int> {};

TEST_P(BossJump, JumpSpeedIsForcedInBossLevels) {
    int index = GetParam();
    Load("player/flat.tmj", index);
    bool boss = index == 14 || index == 27 || index == 40;
    EXPECT_FLOAT_EQ(ball().PlayerJumpForce, boss ? 8.4f : 7.0f) << "build index " << index;
}

INSTANTIATE_TEST_SUITE_P(Levels, BossJump, ::testing::Values(1, 13, 14, 27, 40, 41));

// ---- stomps --------------------------------------------------------------------------------

// Thin trigger posts just under the ball, so each stomp ray can be given its own target.
class Stomp : public BallWorld {
protected:
    void Post(float dx, float topBelowCentre, const std::string& tag) {
        Vec2 c = ballPos();
        SceneObject* o = scene().CreateObject("Post" + tag);
        o->tag = tag;
        o->transform().setPosition(Vec2{c.x + dx, c.y - topBelowCentre - 0.25f});
        auto* box = o->AddComponent<BoxCollider>();
        box->size = {0.06f, 0.5f};
        box->isTrigger = true;
    }
    Scene& scene() { return Scene::Current(); }
    void Hover() {
        Load("player/flat.tmj");
        Settle();
        body().setPosition(ballPos() + Vec2{0, 3});
        body().setSimulated(false);
        body().setVelocity({0, 0});
        Frames(1);
    }
};

struct StompCase {
    const char* name;
    std::string middle, back, front;  // tag of the post under each ray ("" = none)
    bool bounces, cheers;
};

class StompOrder : public Stomp, public ::testing::WithParamInterface<StompCase> {};

TEST_P(StompOrder, OnlyTheFirstRayThatHitsIsExamined) {
    const StompCase& c = GetParam();
    Hover();
    if (!c.middle.empty()) Post(0, 0.53f, c.middle);
    if (!c.back.empty()) Post(-0.27f, 0.57f, c.back);
    if (!c.front.empty()) Post(0.27f, 0.57f, c.front);
    Frames(2);
    EXPECT_EQ(body().velocity().y == 5.88f, c.bounces) << c.name << ": vy " << body().velocity().y;
    ASSERT_TRUE(ball().Animator);
    EXPECT_EQ(ball().Animator->GetBool("isCherry"), c.cheers) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Rays, StompOrder,
    ::testing::Values(StompCase{"middle on ground, back on turtle", "Untagged", "TurtleEnemy", "", false, false},
                      StompCase{"middle free, back on turtle", "", "TurtleEnemy", "", true, true},
                      StompCase{"back free, front on snail", "", "", "SnailEnemy", true, true},
                      StompCase{"middle on a plant", "PlantEnemy", "", "", true, true},
                      StompCase{"middle on a cage", "CaptiveBall", "", "", true, false},
                      StompCase{"back on ground, front on bat", "", "Untagged", "BatEnemy", false, false},
                      StompCase{"middle on an unknown tag", "Rock", "TurtleEnemy", "", false, false}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n) if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(Stomp, CelebrationEndsAfterOnePointEightSeconds) {
    Hover();
    Post(0, 0.53f, "TurtleEnemy");
    Frames(2);
    ASSERT_TRUE(ball().Animator->GetBool("isCherry"));
    // Take the enemy away so the stomp is not repeated every frame.
    for (auto* o : Scene::Current().FindGameObjectsWithTag("TurtleEnemy")) Destroy(o);
    double t = Time::time();
    Until(t + 1.75);
    EXPECT_TRUE(ball().Animator->GetBool("isCherry"));
    Until(t + 1.85);
    EXPECT_FALSE(ball().Animator->GetBool("isCherry"));
}

// ---- box push ------------------------------------------------------------------------------

struct PushCase {
    const char* name;
    float axis, speed;
    std::string under, wall;
    Vec2 boxVelocity;
};

class BoxPush : public Stomp, public ::testing::WithParamInterface<PushCase> {};

TEST_P(BoxPush, DrivingIntoAWallOnABoxShovesTheBoxBack) {
    const PushCase& c = GetParam();
    Hover();
    Vec2 p = ballPos();
    // The box under the ball (on a body of its own, held in the air) and a wall ahead.
    SceneObject* box = Scene::Current().CreateObject("Box");
    box->tag = c.under;
    box->transform().setPosition(Vec2{p.x, p.y - 1.0f});
    auto* rb = box->AddComponent<Rigidbody>();
    rb->gravityScale = 0;
    auto* col = box->AddComponent<BoxCollider>();
    col->size = {1, 1};
    col->isTrigger = true;
    SceneObject* wall = Scene::Current().CreateObject("Wall");
    wall->tag = c.wall;
    wall->transform().setPosition(Vec2{p.x + (c.axis > 0 ? 0.85f : -0.85f), p.y});
    auto* wcol = wall->AddComponent<BoxCollider>();
    wcol->size = {0.5f, 2};
    wcol->isTrigger = true;
    Frames(1);
    ball().MovementStart = true;
    ball().PlayerMainSpeed = c.speed;
    ball().PlayerSpeed = 0;  // hold the speed where the case puts it
    pad.Axis(c.axis);
    Frames(1);
    ASSERT_TRUE(ball().grounded()) << c.name;
    EXPECT_NEAR(rb->velocity().x, c.boxVelocity.x, 1e-4f) << c.name;
    EXPECT_NEAR(rb->velocity().y, c.boxVelocity.y, 1e-4f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, BoxPush,
    ::testing::Values(PushCase{"right into a wall", 1, 5, "Boxes", "Untagged", {-3, 0}},
                      PushCase{"left into a wall", -1, -5, "MetalBox", "Untagged", {3, 0}},
                      PushCase{"wall is a box", 1, 5, "Boxes", "Boxes", {0, 0}},
                      PushCase{"wall is a metal box", 1, 5, "Boxes", "MetalBox", {0, 0}},
                      PushCase{"too slow", 1, 4.49f, "Boxes", "Untagged", {0, 0}},
                      PushCase{"not on a box", 1, 5, "Untagged", "Untagged", {0, 0}}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n) if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// ---- operations used by other objects ------------------------------------------------------

TEST_F(PlayerMovement, ReviveResetPutsBoatAndControlsBackAndWakesTheBall) {
    Load("player/flat.tmj");
    Settle();
    SceneObject* boat = Scene::Current().CreateObject("Boat");
    boat->transform().setPosition(Vec2{12, 2});
    ball().Tekne = boat;
    ball().TekneTemp = {9, 1, 0};
    SceneObject* reset = Scene::Current().CreateObject("Reset");
    int clicks = 0;
    reset->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    ball().SifirlamaButonu = reset;

    ball().setEnabled(false);
    ball().PlayerColliderKapatAc(false);
    ball().PlayerRigibodyAcKapat(false);
    EXPECT_TRUE(ball().Coll->isTrigger);
    EXPECT_TRUE(body().isKinematic());
    EXPECT_FALSE(body().simulated);
    ball().PlayerMainSpeed = 3;
    ball().MovementStart = true;
    body().setVelocity({2, 2});

    ball().PlayerReviveProcesses();
    EXPECT_EQ(boat->transform().position(), (Vec3{9, 1, 0}));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(ball().enabled());
    EXPECT_EQ(ball().PlayerMainSpeed, 0.0f);
    EXPECT_TRUE(ball().MovementStart);  // kept as it was
    EXPECT_EQ(body().velocity(), (Vec2{0, 0}));
    EXPECT_FALSE(ball().Coll->isTrigger);
    EXPECT_FALSE(body().isKinematic());
    EXPECT_TRUE(body().simulated);
}

TEST_F(PlayerMovement, KnockBackAndTrampolineReplaceTheVelocity) {
    Load("player/flat.tmj");
    body().setVelocity({4, 1});
    ball().AddForce(-2, 3);
    EXPECT_EQ(body().velocity(), (Vec2{-2, 3}));
    ball().TrambolinAddForce({3, 4, 9}, {0, 0, -5}, 10);  // z plays no part
    EXPECT_NEAR(body().velocity().x, 6, 1e-4f);
    EXPECT_NEAR(body().velocity().y, 8, 1e-4f);
    ball().TrambolinAddForce({1, 1, 0}, {1, 1 + 1e-6f, 0}, 10);  // target on the launcher
    EXPECT_EQ(body().velocity(), (Vec2{0, 0}));
}

TEST_F(PlayerMovement, NoDustWhenTheWaterRayFindsWater) {
    Load("player/flat.tmj");
    Settle();
    // A pool's trigger just under the grass, within the water ray's reach.
    SceneObject* pool = Scene::Current().CreateObject("Pool");
    pool->layer = 4;
    pool->transform().setPosition(ballPos() + Vec2{0, -1.3f});
    auto* area = pool->AddComponent<BoxCollider>();
    area->size = {3, 1};
    area->isTrigger = true;
    Frames(2);
    pad.Press(KeyCode::Space);
    Frames(1);
    pad.Release(KeyCode::Space);
    EXPECT_GT(body().velocity().y, 5.0f);  // it jumped
    for (auto& o : Scene::Current().objects()) EXPECT_NE(o->name, "DustPuff");
}

// The fall-out height comes from the camera's bottom boundary, except in the first
// boss's arena, where it stays 0.
TEST_F(PlayerMovement, FallOutHeightIsTheBottomBoundaryUnlessTheFirstBossIsThere) {
    for (bool boss : {false, true}) {
        Engine::Get().ResetWorld();
        SceneManager::LoadSceneFileNow(FixturePath("player/flat.tmj"), -1);
        CameraRig::Main()->BottomBoundary = -5;
        if (boss) {
            SceneObject* o = Scene::Current().CreateObject("Boss");
            if (!o->AddComponentByName("LevelBoss")) o->AddComponent<BossMarker>();
        }
        Frames(1);
        ASSERT_NE(Player::player, nullptr);
        EXPECT_EQ(ball().isWhatMtDownDeath, boss ? 0.0f : -5.0f) << (boss ? "with" : "without") << " a boss";
    }
}

TEST_F(Stomp, LandingOnARealTurtleShellsIt) {
    Hover();
    Vec2 c = ballPos();
    SceneObject* turtle = Scene::Current().Instantiate("prefabs/enemies/TurtleEnemy.json", Vec3{c.x, c.y - 3, 0}, 0);
    ASSERT_NE(turtle, nullptr);
    Component* shell = turtle->GetComponentByName("TurtleEnemy");
    ASSERT_NE(shell, nullptr);
    Frames(1);
    // Lift the turtle until the top of its collider is just under the ball's middle ray.
    float top = -1e9f;
    for (auto* col : turtle->GetComponentsInChildren<Collider>()) top = std::max(top, col->bounds().max.y);
    turtle->GetComponent<Rigidbody>()->setPosition(turtle->transform().position().xy() + Vec2{0, (c.y - 0.5f) - top});
    const FieldInfo* inShell = shell->type().fields->Find("isGoInShell");
    ASSERT_NE(inShell, nullptr);
    ASSERT_FALSE(*static_cast<bool*>(inShell->access(shell)));
    Frames(1);
    EXPECT_TRUE(*static_cast<bool*>(inShell->access(shell))) << "the stomp reached the turtle";
    EXPECT_EQ(body().velocity().y, 5.88f);
}
