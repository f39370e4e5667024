// Buttons, doors and levers on a fixture level: locks, releases, modes and who may press.
#include <cmath>

#include "enemies/EnemyWorld.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "objects/LeverPlatform.h"
#include "objects/MovingPlatform.h"
#include "objects/PhysicsButon.h"
#include "objects/PhysicsButonRotation.h"
#include "objects/PhysicsDoor.h"
#include "objects/PhysicsValueRotation.h"

using eng::Vec2;

// Fixture for tests that work switches with small boxes or a real ball. A test loads a level,
// places something on a switch, runs the clock with Seconds or Frames, and then reads the switch's
// fields or the position of the part it moves. The waits matter, because a floor button is locked
// for a while at the start and again after a press.
class SwitchesTest : public EnemyWorld {
protected:
    // Y and Button use the result without checking it, so the name must exist in the level loaded
    // at that moment.
    eng::SceneObject* Named(const char* n) { return eng::Scene::Current().Find(n); }
    float Y(const char* n) { return Named(n)->transform().position().y; }
    // A floating body standing in for whatever works a switch: a tag, a layer, a size.
    eng::SceneObject* Thing(const char* tag, int layer, Vec2 at) {
        // Things with the same tag also share a name, as in the tests that place several at once,
        // so keep the returned pointer instead of looking one up by name.
        eng::SceneObject* o = eng::Scene::Current().CreateObject(std::string("Thing-") + tag);
        o->tag = tag;
        o->layer = layer;
        o->transform().setPosition(at);
        auto* rb = o->AddComponent<eng::Rigidbody>();
        // Without gravity the box stays where it is put, so a test presses a switch by placing the
        // box there and lets go by moving it away.
        rb->gravityScale = 0;
        rb->freezeRotation = true;
        o->AddComponent<eng::BoxCollider>()->size = {0.5f, 0.5f};
        return o;
    }
    PhysicsButon* Button() { return Named("Button")->GetComponent<PhysicsButon>(); }
};

// The two waits bracket the lock: 1.3 s is just before 1.35 s and 1.4 s just after it. The ball is
// on the button well before that, so the press comes from a body already there and needs no new
// contact.
TEST_F(SwitchesTest, ButtonIgnoresTheBallForItsFirst135SecondsThenLiftsTheGateLinearly) {
    Load("objects/button_door.json");
    Spawn("prefabs/balls/Pellino.json", {0, 0.95f});
    Seconds(1.3);
    EXPECT_FALSE(Button()->isActive);
    EXPECT_FLOAT_EQ(Y("Gate"), 1);
    Seconds(0.1);
    ASSERT_TRUE(Button()->isActive);
    EXPECT_TRUE(Button()->Animator->GetBool("isActive"));
    Seconds(0.6);  // half of MovementTime 1.2: linear, so half-way
    EXPECT_NEAR(Y("Gate"), 2.0f, 0.1f);
    // The move starts at about 1.35 s and takes 1.2 s, so it ends near 2.55 s. This wait brings
    // the clock to 2.8 s, late enough to compare the height exactly.
    Seconds(0.8);
    EXPECT_FLOAT_EQ(Y("Gate"), 3);
}

TEST_F(SwitchesTest, FirstPresserToLeaveReleasesAndTheOtherPressesAgainAfterTheLock) {
    Load("objects/button_door.json");
    eng::SceneObject* ball = Spawn("prefabs/balls/Pellino.json", {-0.25f, 0.95f});
    eng::SceneObject* box = Thing("Boxes", 0, {0.3f, 0.65f});
    Seconds(1.5);  // pressed at 1.35 s; the next press is locked until 2.35 s
    ASSERT_TRUE(Button()->isActive);
    ball->transform().setPosition(Vec2(-4, 0.6f));
    Seconds(0.1);
    EXPECT_FALSE(Button()->isActive);  // released although the box is still on it
    Seconds(0.6);
    EXPECT_FALSE(Button()->isActive);
    Seconds(0.3);  // past 2.35 s: the box presses it again
    EXPECT_TRUE(Button()->isActive);
    // The last press is over a second old: the ball left on the button presses at once.
    ball->transform().setPosition(Vec2(-0.25f, 0.95f));
    Seconds(1.5);
    box->transform().setPosition(Vec2(3, 0.65f));
    Frames(3);
    // Being active proves little alone, since it would also hold if the box had left without a
    // release. The timer settles it: with a one-second lock, the three frames since a new press
    // take 0.05 s and leave about 0.95, while the box's own press is more than a second old.
    EXPECT_TRUE(Button()->isActive);
    EXPECT_GE(Button()->timer, 0.9f);  // that was a fresh press
}

// Vertical wins over horizontal and horizontal over diagonal. Each mode takes only its own
// coordinates from the open marker: from (6, 1) towards (9, 3), vertical ends at (6, 3),
// horizontal at (9, 1) and diagonal at (9, 3). With no mode set the gate stays put.
TEST_F(SwitchesTest, OnlyTheFirstMovementModeApplies) {
    struct Case { bool vertical, horizontal, diagonal; Vec2 expected; };
    // Markers: open at (6, 3), closed at (6, 1); the open one moved to (9, 3) here.
    for (Case c : {Case{true, true, true, {6, 3}}, Case{false, true, true, {9, 1}}, Case{false, false, true, {9, 3}},
                   Case{false, false, false, {6, 1}}}) {
        SCOPED_TRACE(std::to_string(c.vertical) + std::to_string(c.horizontal) + std::to_string(c.diagonal));
        // The framework runs SetUp once per test, not once per case, so the loop calls it again
        // before loading the level anew.
        SetUp();
        Load("objects/button_door.json");
        // Where the fixture puts it, the open marker shares x 6 with the closed one, so a
        // horizontal move would not show and a diagonal one would look vertical.
        Named("GateOpen")->transform().setPosition(Vec2(9, 3));
        PhysicsButon* b = Button();
        b->KapiHareketiDikey = c.vertical;
        b->YatayHareket = c.horizontal;
        b->CaprazHareket = c.diagonal;
        Seconds(1.4);
        Thing("Player", 10, {0, 0.65f});
        // Longer than the 1.2 s movement, so the gate has reached its end before its position is
        // read.
        Seconds(1.5);
        EXPECT_TRUE(b->isActive);  // clicks and animates in every mode
        Vec2 p = Named("Gate")->transform().position().xy();
        EXPECT_NEAR(p.x, c.expected.x, 1e-3);
        EXPECT_NEAR(p.y, c.expected.y, 1e-3);
    }
}

// Layer 15 works the floor button alone, while layer 14 and the tag Boxes work all three kinds.
// The last two cases show that neither a plain body nor a KapiKol presses any of them.
TEST_F(SwitchesTest, HeavyLayerPressesFloorButtonsButNotRotationButtons) {
    Load("enemies/floor.json");
    struct Case { int layer; const char* tag; bool floor, rotation; };
    for (Case c : {Case{15, "Untagged", true, false}, Case{14, "Untagged", true, true}, Case{0, "Boxes", true, true},
                   Case{0, "Untagged", false, false}, Case{0, "KapiKol", false, false}}) {
        SCOPED_TRACE(std::to_string(c.layer) + " " + c.tag);
        SetUp();
        Load("enemies/floor.json");
        auto* floor = Spawn("prefabs/objects/PhysicsButon.json", {0, 0.19f})->GetComponent<PhysicsButon>();
        auto* spin = Spawn("prefabs/objects/PhysicsButonRotation.json", {4, 0.19f})->GetComponent<PhysicsButonRotation>();
        auto* turn = Spawn("prefabs/objects/PhysicsValueRotation.json", {8, 0.19f})->GetComponent<PhysicsValueRotation>();
        Seconds(1.4);
        // The buttons stand 4 units apart and a box is 0.5 wide, so each box can reach just one
        // button.
        for (float x : {0.0f, 4.0f, 8.0f}) Thing(c.tag, c.layer, {x, 0.65f});
        Frames(2);
        EXPECT_EQ(floor->isActive, c.floor);
        EXPECT_EQ(spin->isActive, c.rotation);
        EXPECT_EQ(turn->isActive, c.rotation);
    }
}

TEST_F(SwitchesTest, RotationButtonsTurnTheirPartsWhileHeld) {
    Load("enemies/floor.json");
    auto* spin = Spawn("prefabs/objects/PhysicsButonRotation.json", {0, 0.19f})->GetComponent<PhysicsButonRotation>();
    auto* turn = Spawn("prefabs/objects/PhysicsValueRotation.json", {6, 0.19f})->GetComponent<PhysicsValueRotation>();
    eng::SceneObject* wood = Spawn("prefabs/objects/RotatingPlank.json", {0, 4});
    eng::SceneObject* left = Spawn("prefabs/objects/RotatingPlank.json", {5, 4});
    eng::SceneObject* right = Spawn("prefabs/objects/RotatingPlank.json", {7, 4});
    spin->PhysicsWood = wood->GetComponent<eng::Rigidbody>();
    spin->RotationValue = 2;
    // The order counts: the checks below expect the first entry to turn to -30 and the second to
    // +30.
    turn->PhysicsWoods = {left, right};
    turn->RotationValue = 30;
    turn->RotationTime = 0.5f;
    Frames(1);
    eng::SceneObject* a = Thing("Boxes", 0, {0, 0.65f});
    eng::SceneObject* b = Thing("Boxes", 0, {6, 0.65f});
    Frames(2);
    // Counting starts once the box is already pressing. Steps are counted rather than worked out
    // from seconds, so the check holds for whatever step length the physics uses; 50 steps, for
    // example, would mean 37 degrees.
    long long s0 = eng::PhysicsSystem::Get().steps();
    float r0 = wood->GetComponent<eng::Rigidbody>()->rotation();
    Seconds(1);
    long long steps = eng::PhysicsSystem::Get().steps() - s0;
    // 0.37 × RotationValue degrees every physics step, whatever the frame rate.
    EXPECT_NEAR(wood->GetComponent<eng::Rigidbody>()->rotation() - r0, 0.74f * steps, 0.01f);
    EXPECT_NEAR(left->transform().rotation(), -30, 0.01);
    EXPECT_NEAR(right->transform().rotation(), 30, 0.01);
    a->transform().setPosition(Vec2(-3, 0.6f));
    b->transform().setPosition(Vec2(3, 0.6f));
    // RotationTime is 0.5 s, so the pair has had time to turn back to 0 by now. The single plank
    // has no way back and must keep the angle it had when its button was let go.
    Seconds(0.7);
    EXPECT_FALSE(spin->isActive);
    float held = wood->GetComponent<eng::Rigidbody>()->rotation();
    Seconds(0.3);
    EXPECT_FLOAT_EQ(wood->GetComponent<eng::Rigidbody>()->rotation(), held);
    EXPECT_NEAR(left->transform().rotation(), 0, 0.01);
    EXPECT_NEAR(right->transform().rotation(), 0, 0.01);
}

TEST_F(SwitchesTest, SwingDoorOpensTo175In13SecondsAndClosesTo90In2AndTheBallNeverOpensIt) {
    Load("objects/button_door.json");
    auto* door = Named("SwingDoor")->GetComponent<PhysicsDoor>();
    eng::SceneObject* leaf = Named("LeafA");
    Thing("Player", 10, {-6, 0.5f});
    Seconds(0.5);
    EXPECT_FALSE(door->isActive);
    EXPECT_FLOAT_EQ(leaf->transform().localRotation(), 90);

    // The arm goes to the very spot where the Player box has just waited half a second in vain, so
    // only tag and layer can make the difference.
    eng::SceneObject* arm = Thing("KapiKol", 0, {-6, 0.5f});
    Frames(2);
    EXPECT_TRUE(door->isActive);
    Seconds(1.0);
    EXPECT_LT(leaf->transform().localRotation(), 174);
    // With the two frames and the full second before, this makes about 1.38 s, just past the 1.3 s
    // opening. The earlier check at about 1.03 s shows that the door does not jump there.
    Seconds(0.35);
    EXPECT_NEAR(leaf->transform().localRotation(), 175, 0.01);
    EXPECT_NEAR(Named("LeafB")->transform().localRotation(), 175, 0.01);

    // Only the arm is moved off; the test leaves the Player box where it is, and that must not
    // hold the door open.
    arm->transform().setPosition(Vec2(-2, 0.5f));
    Frames(2);
    EXPECT_FALSE(door->isActive);
    Seconds(1.6);
    EXPECT_GT(leaf->transform().localRotation(), 91);
    Seconds(0.45);
    EXPECT_NEAR(leaf->transform().localRotation(), 90, 0.01);
}

TEST_F(SwitchesTest, LeverPlatformReleasedHalfWayAndPulledAgainHeadsBack) {
    Load("objects/button_door.json");
    eng::SceneObject* lift = Named("Lift");
    auto x = [&] { return lift->transform().position().x; };
    Thing("Player", 10, {10, 0.5f});  // the ball does not work levers
    Seconds(1);
    EXPECT_FLOAT_EQ(x(), 12);
    eng::SceneObject* arm = Thing("KapiKol", 0, {10, 0.5f});
    Seconds(1.5);
    EXPECT_NEAR(x(), 15, 0.15);  // half of a 3 s leg to 18
    arm->transform().setPosition(Vec2(7, 0.5f));
    // Two frames let the release take effect before the resting position is noted.
    Frames(2);
    float stopped = x();
    Seconds(1);
    EXPECT_FLOAT_EQ(x(), stopped);  // a stopped button platform stays put
    arm->transform().setPosition(Vec2(10, 0.5f));
    // The way back from about 15 to 12 is 3 units but still takes 3 s, so the lift goes at about 1
    // unit a second, half its first pace. After this half second it is only about 0.5 closer.
    Seconds(0.5);
    EXPECT_LT(x(), stopped);  // back towards 12, the marker it last left
    Seconds(2.5);  // a leg always lasts moveSpeed seconds, however short
    EXPECT_NEAR(x(), 12, 0.05);
    Seconds(1);
    EXPECT_GT(x(), 12.5);  // and on to the other marker again
}

TEST_F(SwitchesTest, RotationButtonsClickOnEveryReleaseFloorButtonsOnlyWhenPressed) {
    Load("enemies/floor.json");
    auto* floor = Spawn("prefabs/objects/PhysicsButon.json", {0, 0.19f})->GetComponent<PhysicsButon>();
    auto* spin = Spawn("prefabs/objects/PhysicsButonRotation.json", {4, 0.19f})->GetComponent<PhysicsButonRotation>();
    auto* turn = Spawn("prefabs/objects/PhysicsValueRotation.json", {8, 0.19f})->GetComponent<PhysicsValueRotation>();
    // The box is far from the buttons, so the exit calls below are the only ones they get and no
    // press comes before them.
    eng::Collider* box = Thing("Boxes", 0, {-6, 3})->GetComponent<eng::Collider>();
    Frames(1);
    // Nobody was on them: a presser leaving still clicks the rotation buttons.
    floor->OnTriggerExit2D(box);
    spin->OnTriggerExit2D(box);
    turn->OnTriggerExit2D(box);
    EXPECT_FALSE(floor->SesCal->isPlaying());
    EXPECT_TRUE(spin->SesCal->isPlaying());
    EXPECT_TRUE(turn->SesCal->isPlaying());
    EXPECT_FALSE(spin->isActive);
}
