// Platforms and bouncers: riders, falling and tipping platforms, the mill, the random
// kicker, the trampoline and the editor's marker path.
#include <cmath>

#include "enemies/EnemyWorld.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "objects/AddForce.h"
#include "objects/BridgeTrap.h"
#include "objects/DegirmenDondur.h"
#include "objects/DropSinglePlatform.h"
#include "objects/HareketliUfakKopru.h"
#include "objects/InCikDikenAnimController.h"
#include "objects/MantarTrambolin.h"
#include "objects/MovingPlatform.h"
#include "objects/MvPlatformVisiblePoints.h"
#include "objects/PhysicsInCik.h"
#include "objects/TasZeminAnimatorController.h"

using eng::Vec2;

// Tests here step simulated time and then read component state. A contact comes either from real
// physics, when a body is placed to land or leave, or from a Collision made by hand and passed
// straight to the handler, which fixes the moment of touch and needs no overlap.
class PlatformsTest : public EnemyWorld {
protected:
    eng::SceneObject* Ball(Vec2 at) { return Spawn("prefabs/balls/Pellino.json", at); }
    eng::SceneObject* Marker(Vec2 at) { return Spawn("prefabs/objects/ObjectMarker.json", at); }
    // Sets gameObject alone, so it suits handlers that decide by who touched them rather than by
    // where or how hard.
    eng::Collision TouchBy(eng::SceneObject* o) {
        eng::Collision c;
        c.gameObject = o;
        return c;
    }
};

TEST_F(PlatformsTest, FreePlatformCarriesTheBallAndDropsItWhateverItsParent) {
    Load("enemies/floor.json");
    eng::SceneObject* plat = Spawn("prefabs/objects/MovingPlatform.json", {0, 2});
    auto* mp = plat->GetComponent<MovingPlatform>();
    // The shipped path is replaced before this test steps a frame, so the ride runs over a known 6
    // units at constant speed.
    mp->points = {Marker({0, 2}), Marker({6, 2})};
    mp->ease = eng::Ease::Linear;
    eng::SceneObject* ball = Ball({0.3f, 3.2f});
    Seconds(1);
    ASSERT_EQ(ball->transform().parent(), &plat->transform());
    // Both bodies are moving, so the ride is judged by the gap between them: it is taken once the
    // ball has been parented and must hold a second later.
    float offset = ball->transform().position().x - plat->transform().position().x;
    Seconds(1);
    EXPECT_NEAR(ball->transform().position().x - plat->transform().position().x, offset, 0.1);
    EXPECT_GT(plat->transform().position().x, 2);

    // Another script parents the ball elsewhere; leaving the platform still sends it to the top.
    eng::SceneObject* holder = eng::Scene::Current().CreateObject("Holder");
    ball->transform().SetParent(&holder->transform(), true);
    // Moving the body away ends the contact while the parent is still Holder, so the exit handler
    // must clear a parent that it did not set.
    ball->GetComponent<eng::Rigidbody>()->setPosition({-8, 1});
    Frames(3);
    EXPECT_EQ(ball->transform().parent(), nullptr);
    // A free platform never stops: it is back at marker 0 after two legs and moving on.
    Seconds(4.2);
    EXPECT_LT(plat->transform().position().x, 1);
    Seconds(0.5);
    EXPECT_GT(plat->transform().position().x, 0.2);
}

// The sequence is touch, kick, fade and removal. The 0.8 s are counted from the kick, not from the
// touch, so the loop has to find the kick by itself.
TEST_F(PlatformsTest, FallingPlatformFallsOnceAndIsGone08SecondsAfterItsKick) {
    Load("enemies/floor.json");
    eng::SceneObject* plat = Spawn("prefabs/objects/DropSinglePlatform.json", {0, 6});
    eng::Ref<eng::SceneObject> alive(plat);
    auto* drop = plat->GetComponent<DropSinglePlatform>();
    Frames(1);
    drop->OnCollisionEnter2D(TouchBy(eng::Scene::Current().CreateObject("NotTheBall")));
    EXPECT_FALSE(drop->brakeActive);
    eng::SceneObject* ball = eng::Scene::Current().CreateObject("BallLayer");
    // A bare object on layer 10 is enough to count as the ball; the one without that layer, just
    // above, left brakeActive false.
    ball->layer = 10;
    drop->OnCollisionEnter2D(TouchBy(ball));
    EXPECT_TRUE(drop->brakeActive);
    double kicked = -1;
    float kickVx = 0;
    for (int i = 0; i < 120 && alive; ++i) {
        Frames(1);
        // The platform may be destroyed during the frame just stepped, and drop would then dangle,
        // so alive is tested again before drop is read.
        if (!alive) break;
        Vec2 v = drop->Rb->velocity();
        // The kick shows as the first frame in which the body is no longer kinematic and has
        // sideways speed.
        if (kicked < 0 && !drop->Rb->isKinematic() && v.x != 0) {
            kicked = Now();
            kickVx = v.x;
            EXPECT_LE(std::fabs(v.x), 2.5f);
            drop->OnCollisionEnter2D(TouchBy(ball));  // a second touch starts nothing new
        }
        if (kicked >= 0) {
            // Sideways speed must stay exactly as kicked; a second kick from the repeated touch
            // would change it.
            EXPECT_FLOAT_EQ(v.x, kickVx);
            if (Now() - kicked < 0.78) EXPECT_GT(drop->Platform->color.a, 0.0f);  // still partly visible
        }
    }
    ASSERT_GE(kicked, 0);
    EXPECT_FALSE(alive);
    EXPECT_NEAR(Now() - kicked, 0.8, 0.04);
}

// The rows follow from a tip that takes 1 s and a return that takes 1.3 s. Touched at 3.5, the
// bridge is up at 4.5 and back at 5.8. Touched at 0.2 and left at 1.5, it is up at 1.2, waits
// until 1.5 + 3 = 4.5 and is back at 5.8. Touched at 0.2 and never left, it waits for the 3 s
// start timer and is back at 4.3.
TEST_F(PlatformsTest, TippingBridgeTimings) {
    struct Case { double touch, leave; double tippedBy, backBy; };
    // Still touched when it reaches 90 after 3 s of play: tips back at once. Left by the
    // ball: tips back 3 s after the ball left. Touched in the first 3 s: the start timer rules.
    for (Case c : {Case{3.5, -1, 4.5, 5.8}, Case{0.2, 1.5, 1.2, 5.8}, Case{0.2, -1, 1.2, 4.3}}) {
        SCOPED_TRACE(std::to_string(c.touch) + " " + std::to_string(c.leave));
        // gtest runs SetUp once per test, so it is called by hand to begin each case as a test of
        // its own.
        SetUp();
        Load("enemies/floor.json");
        eng::SceneObject* bridge = Spawn("prefabs/objects/HareketliUfakKopru.json", {0, 1});
        // The ball is put well to the side, so the bridge is touched only by the calls below.
        eng::SceneObject* ball = Ball({-5, 0.5f});
        auto* k = bridge->GetComponent<HareketliUfakKopru>();
        double t0 = Now();
        double tipped = -1, back = -1;
        while (Now() - t0 < 7) {
            double t = Now() - t0;
            // The window must be a little over half a frame each way: narrower could miss the
            // touch, much wider could deliver it twice. A time of -1 never matches, because t
            // starts at 0 and grows.
            if (std::fabs(t - c.touch) < 0.009) k->OnCollisionEnter2D(TouchBy(ball));
            if (std::fabs(t - c.leave) < 0.009) k->OnCollisionExit2D(TouchBy(ball));
            Frames(1);
            float r = bridge->transform().rotation();
            if (tipped < 0 && k->islemTamam) {
                tipped = Now() - t0;
                EXPECT_NEAR(r, 90, 0.01);
            }
            // The flag is also false before the first tip, so the return is looked for only once a
            // tip has been seen.
            if (tipped >= 0 && back < 0 && !k->islemTamam) {
                back = Now() - t0;
                EXPECT_NEAR(r, 0, 0.01);
            }
        }
        EXPECT_NEAR(tipped, c.tippedBy, 0.04);
        EXPECT_NEAR(back, c.backBy, 0.04);
    }
}

// The plank hangs on its hinge, and the trap lets go by disabling that joint; gravity does the
// rest, which the height check half a second later confirms.
TEST_F(PlatformsTest, BridgeTrapDropsItsPlankOnlyForTheBall) {
    Load("enemies/floor.json");
    eng::SceneObject* plank = Spawn("prefabs/objects/BridgeTrap.json", {0, 3});
    auto* trap = plank->GetComponent<BridgeTrap>();
    auto* hinge = plank->GetComponent<eng::HingeJoint>();
    Frames(1);
    eng::SceneObject* box = eng::Scene::Current().CreateObject("Box");
    box->tag = "Boxes";
    trap->OnCollisionEnter2D(TouchBy(box));
    EXPECT_TRUE(hinge->enabled());
    trap->OnCollisionEnter2D(TouchBy(Ball({5, 1})));
    EXPECT_FALSE(hinge->enabled());
    float y = plank->transform().position().y;
    Seconds(0.5);
    EXPECT_LT(plank->transform().position().y, y - 0.5f);
}

// The launch speed is 12 along the direction to the target, whatever its distance: an offset of
// (3, 3) gives 12/√2, about 8.49, on each axis. A target on the mushroom itself has no direction,
// and the ball is left with zero velocity.
TEST_F(PlatformsTest, TrampolineReplacesTheBallsVelocityTowardsItsTarget) {
    struct Case { Vec2 target; Vec2 velocity; };
    const float s = 12 / std::sqrt(2.0f);
    for (Case c : {Case{{0, 3}, {0, 12}}, Case{{3, 3}, {s, s}}, Case{{0, 0}, {0, 0}}}) {
        SCOPED_TRACE(std::to_string(c.target.x) + "," + std::to_string(c.target.y));
        SetUp();
        Load("enemies/floor.json");
        eng::SceneObject* mush = Spawn("prefabs/objects/MantarTrambolin.json", {0, 0.5f});
        auto* tramp = mush->GetComponent<MantarTrambolin>();
        tramp->Target->transform().setPosition(mush->transform().position() + eng::Vec3(c.target, 0));
        Frames(1);
        eng::SceneObject* ball = Ball({-0.3f, 1.5f});
        // The incoming speed is deliberately not zero: if the launch were added to it, the first
        // case would show a vx near 3 instead of 0.
        ball->GetComponent<eng::Rigidbody>()->setVelocity({3, -1});
        bool launched = false;
        // The frame of contact is not fixed, so the velocity is polled, and the loop stops at the
        // first match before gravity changes vy.
        for (int i = 0; i < 10 && !launched; ++i) {
            Frames(1);
            Vec2 v = ball->GetComponent<eng::Rigidbody>()->velocity();
            // The ball's own coasting trims vx a little in the same frame.
            launched = std::fabs(v.x - c.velocity.x) < 0.05f && std::fabs(v.y - c.velocity.y) < 1e-3f;
        }
        EXPECT_TRUE(launched);
        EXPECT_TRUE(tramp->Animator->GetBool("isTrambolin"));
        Seconds(0.6);  // the bounce clip's end event lowers the flag again
        EXPECT_FALSE(tramp->Animator->GetBool("isTrambolin"));
    }
}

// The expected rate is -45 degrees a second: -90 after 2 s and -450 after 10 s. The angle is
// compared unwrapped, so localRotation must keep counting past a full turn.
TEST_F(PlatformsTest, MillSpinsAtAConstantRateForEver) {
    Load("enemies/floor.json");
    auto* mill = Spawn("prefabs/objects/DegirmenDondur.json", {0, 3})->GetComponent<DegirmenDondur>();
    Frames(1);
    eng::Transform* wheel = &mill->Degirmen->transform();
    float r0 = wheel->localRotation();
    Seconds(2);
    EXPECT_NEAR(wheel->localRotation() - r0, -90, 1);  // negative Aci turns clockwise
    Seconds(8);
    EXPECT_NEAR(wheel->localRotation() - r0, -450, 1);  // loops add on, no jump back
}

TEST_F(PlatformsTest, RandomKickerWaitsEightToTwentyTwoSecondsAndKicksAt45Degrees) {
    Load("enemies/floor.json");
    eng::SceneObject* box = Spawn("prefabs/objects/AddForce.json", {0, 5});
    auto* kick = box->GetComponent<AddForce>();
    // With gravity off, the kick is the only thing that changes the box's velocity.
    box->GetComponent<eng::Rigidbody>()->gravityScale = 0;
    Frames(1);
    // One frame has already been taken off the timer, hence the small allowance below 8.
    EXPECT_GE(kick->Timer, 8 - 0.02f);
    EXPECT_LE(kick->Timer, 22);
    EXPECT_GE(kick->Power, 0);
    EXPECT_LE(kick->Power, 5);
    float power = kick->Power;
    // Cuts the wait short so that the kick falls within the next three frames.
    kick->Timer = 0.01f;
    Frames(3);
    Vec2 v = box->GetComponent<eng::Rigidbody>()->velocity();
    float mass = box->GetComponent<eng::Rigidbody>()->currentMass();
    // The kick is an impulse with the same share on both axes, hence 45 degrees: a power of 3 on a
    // mass of 2 would give 1.5 each way.
    EXPECT_NEAR(v.x, power / mass, 1e-3);
    EXPECT_NEAR(v.y, power / mass, 1e-3);
    // After the kick a new wait of at least 8 s has been drawn, less the few frames since.
    EXPECT_GE(kick->Timer, 7.9f);
    EXPECT_FLOAT_EQ(kick->Power, power);  // drawn once only
}

// IlerlemeMesafesi is the local height to reach, not a distance: from y 1 with a value of 3 the
// block turns at 3, not at 4. IlerlemeHizi acts as the seconds per leg, since the 2 units take 1
// s. So y is 2 at 0.5 s, 3 at 1 s, 1 at 2 s and 3 again at 3 s.
TEST_F(PlatformsTest, EndlessMoverRunsToItsHeightAndBack) {
    Load("enemies/floor.json");
    eng::SceneObject* block = Spawn("prefabs/objects/PhysicsInCik.json", {0, 1});
    auto* m = block->GetComponent<PhysicsInCik>();
    m->IlerlemeHizi = 1;
    m->IlerlemeMesafesi = 3;
    m->HareketModu = eng::Ease::Linear;
    Seconds(0.5);
    EXPECT_NEAR(block->transform().localPosition().y, 2, 0.1);
    Seconds(0.5);
    EXPECT_NEAR(block->transform().localPosition().y, 3, 0.05);
    Seconds(1);
    EXPECT_NEAR(block->transform().localPosition().y, 1, 0.05);
    Seconds(1);
    EXPECT_NEAR(block->transform().localPosition().y, 3, 0.05);
}

TEST_F(PlatformsTest, AnimationVariantSwitchesOnTheFirstSetFlagUnlessDefaultIsKept) {
    Load("enemies/floor.json");
    // Fields a, b and c are the flags in order of precedence. With b and c set, Zemin1Sn wins;
    // keepDefault beats all three, and the empty name then matches no parameter.
    struct Case { bool keepDefault, a, b, c; const char* on; };
    for (Case c : {Case{true, true, true, true, ""}, Case{false, false, true, true, "Zemin1Sn"},
                   Case{false, true, true, false, "Zemin05Sn"}, Case{false, false, false, true, "Zemin115Sn"}}) {
        eng::SceneObject* o = eng::Scene::Current().Instantiate("prefabs/objects/TasZemin.json", {0, 2});
        auto* z = o->GetComponent<TasZeminAnimatorController>();
        z->DefaultZemin = c.keepDefault;
        z->Zemin05Sn = c.a;
        z->Zemin1Sn = c.b;
        z->Zemin115Sn = c.c;
        Frames(1);
        for (const char* p : {"Zemin05Sn", "Zemin1Sn", "Zemin115Sn"})
            EXPECT_EQ(z->Animator->GetBool(p), std::string(p) == c.on) << p << " case on=" << c.on;
    }
    eng::SceneObject* spikes = eng::Scene::Current().Instantiate("prefabs/objects/InCikDiken.json", {4, 2});
    auto* d = spikes->GetComponent<InCikDikenAnimController>();
    d->DefaultDiken = false;
    d->KD2sn = d->KD3sn = true;
    // The state is checked here as well as the parameters, so the animator gets a second frame to
    // follow the flag.
    Frames(2);
    EXPECT_FALSE(d->Animator->GetBool("KD1sn"));
    EXPECT_TRUE(d->Animator->GetBool("KD2sn"));
    EXPECT_FALSE(d->Animator->GetBool("KD3sn"));
    EXPECT_TRUE(d->Animator->IsInState("KD2sn"));
}

// The end markers are not repeated at a turn: three markers give 0 1 2 1 0. A single marker is
// returned again and again, and an empty path ends at the first MoveNext.
TEST_F(PlatformsTest, MarkerPathRunsBackAndForth) {
    Load("enemies/floor.json");
    struct Case { int n; std::vector<int> expected; };
    for (const Case& c : {Case{0, {}}, Case{1, {0, 0, 0}}, Case{2, {0, 1, 0, 1}}, Case{3, {0, 1, 2, 1, 0, 1, 2, 1}}}) {
        auto* path = eng::Scene::Current().CreateObject("Path")->AddComponent<MvPlatformVisiblePoints>();
        for (int i = 0; i < c.n; ++i) path->Points.push_back(Marker({float(i), 0}));
        auto it = path->GetPathEnumerator();
        std::vector<int> got;
        // The path does not end by itself once it has a marker, so the count of expected steps
        // bounds the loop. The minimum of 1 makes the empty case call MoveNext once; otherwise it
        // would pass untested.
        for (size_t i = 0; i < std::max<size_t>(c.expected.size(), 1) && it.MoveNext(); ++i) {
            got.push_back(it.CurrentIndex());
            EXPECT_EQ(it.Current(), path->Points[it.CurrentIndex()].get());
        }
        EXPECT_EQ(got, c.expected) << c.n << " markers";
    }
}

TEST_F(PlatformsTest, EveryObjectTemplateLoadsAndWakes) {
    Load("enemies/floor.json");
    for (const char* t : {"AddForce", "Boxes", "BridgeTrap", "DegirmenDondur", "DoorFrame", "DoorLeaf",
                          "DropSinglePlatform", "HareketliUfakKopru", "InCikDiken", "KapiKol", "LeverPlatform",
                          "MantarTrambolin", "MetalBox", "MovingPlatform", "ObjectMarker", "PhysicsButon",
                          "PhysicsButonRotation", "PhysicsDoor", "PhysicsInCik", "PhysicsValueRotation", "PlatformPos",
                          "RotatingPlank", "SwingLeaf", "TasZemin"}) {
        std::string err;
        // The template is fetched by itself first, so that a load failure is reported with its
        // error text.
        EXPECT_NE(eng::Prefabs::Get(std::string("prefabs/objects/") + t + ".json", &err), nullptr) << t << ": " << err;
        EXPECT_NE(Spawn(std::string("prefabs/objects/") + t + ".json", {0, 20}), nullptr) << t;
    }
    // Nothing is asserted after this: the spawned objects only have to run together for half a
    // second.
    Seconds(0.5);
}
