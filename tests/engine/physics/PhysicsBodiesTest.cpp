// Bodies: impulse and force, kinematic bodies moved through their transform, mass,
// scene-file fields, hinges and buoyancy.
#include <nlohmann/json.hpp>

#include "engine/PhysicsTestWorld.h"
#include "engine/physics/BuoyancyEffector.h"
#include "engine/physics/HingeJoint.h"
#include "engine/core/Log.h"
#include "engine/data/Prefabs.h"
#include "engine/core/Tween.h"

using namespace eng;

namespace {
// Tweens an object's world position, as platform and door behaviours do.
void MoveTo(SceneObject* o, Vec3 to, float seconds) {
    Transform* t = &o->transform();
    tween::To(std::function<Vec3()>([t] { return t->position(); }), std::function<void(Vec3)>([t](Vec3 p) { t->setPosition(p); }),
              to, seconds)
        .Ease(Ease::InOutSine);
}
}  // namespace

TEST_F(PhysicsTest, ImpulseChangesVelocityByImpulseOverMassAndForceActsOverOneStep) {
    Physics::gravity = {0, 0};
    SceneObject* o = Ball("Ball", {0, 0});
    auto* rb = o->GetComponent<Rigidbody>();
    rb->mass = 2.5f;
    Steps(1);
    EXPECT_NEAR(rb->currentMass(), 2.5f, 1e-4);

    rb->AddForce({5, -10}, ForceMode::Impulse);
    EXPECT_NEAR(rb->velocity().x, 2, 1e-4);  // at once
    EXPECT_NEAR(rb->velocity().y, -4, 1e-4);

    rb->setVelocity({0, 0});
    rb->AddForce({50, 0});  // force: only through the next step
    EXPECT_NEAR(rb->velocity().x, 0, 1e-6);
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, 50 / 2.5f * 0.02f, 1e-4);
    Steps(1);  // forces do not linger
    EXPECT_NEAR(rb->velocity().x, 0.4f, 1e-4);
}

TEST_F(PhysicsTest, ImpulseBeforeTheBodyExistsIsKeptAndGravityScaleApplies) {
    SceneObject* o = Object("Late", {0, 0});
    o->SetActive(false);
    auto* rb = o->AddComponent<Rigidbody>();
    o->AddComponent<CircleCollider>();
    rb->mass = 2;
    rb->gravityScale = 0;
    rb->AddForce({4, 0}, ForceMode::Impulse);
    o->SetActive(true);
    Steps(10);
    EXPECT_NEAR(rb->velocity().x, 2, 1e-4);
    EXPECT_NEAR(rb->velocity().y, 0, 1e-6);
    EXPECT_NEAR(o->transform().position().x, 2 * 0.2f, 1e-3);
}

TEST_F(PhysicsTest, KinematicPlatformMovedByItsTransformCarriesAndPushes) {
    BodyType kin = BodyType::Kinematic, dyn = BodyType::Dynamic;
    SceneObject* early = Box("Child", {-2, 0.75f}, {0.5f, 1}, &dyn);
    SceneObject* platform = Box("Platform", {0, 0}, {6, 0.5f}, &kin);
    SceneObject* rider = Box("Rider", {0, 0.75f}, {1, 1}, &dyn);
    SceneObject* pushed = Box("Pushed", {0, -1.6f}, {1, 1}, &dyn);
    pushed->GetComponent<Rigidbody>()->gravityScale = 0;
    pushed->transform().setPosition(Vec2{0, -1.6f});
    // A rider made a child of the platform, the way platforms carry the ball. It was
    // made before the platform and only later put under it.
    SceneObject* child = early;
    Listen(rider);
    Steps(1);
    child->transform().SetParent(&platform->transform());
    Steps(20);  // the riders settle
    ASSERT_EQ(Count("Rider:enter:Platform"), 1);
    // A tween moves the platform right by 2 over 2 s, then down by 0.6 onto the other box.
    MoveTo(platform, Vec3{2, 0, 0}, 2.0f);
    Steps(120);
    EXPECT_NEAR(platform->transform().position().x, 2, 1e-3);
    EXPECT_NEAR(rider->transform().position().x, 2, 0.05f);  // carried by friction
    EXPECT_NEAR(child->transform().position().x, 0, 0.02f);  // carried by its parent
    EXPECT_NEAR(child->transform().position().y, 0.75f, 0.02f);
    EXPECT_EQ(Count("Rider:exit:Platform"), 0);
    EXPECT_GT(Count("Rider:stay:Platform"), 100);
    // The platform's own velocity reads as what game code set (nothing), not the sweep.
    EXPECT_NEAR(platform->GetComponent<Rigidbody>()->velocity().x, 0, 1e-6);

    platform->transform().setPosition(Vec2{0, 0});  // a jump this large is a teleport
    Steps(1);
    EXPECT_NEAR(platform->transform().position().x, 0, 1e-4);
    // Lowering it onto the floating box pushes that box down.
    float before = pushed->transform().position().y;
    MoveTo(platform, Vec3{0, -1.5f, 0}, 1.0f);
    Steps(60);
    EXPECT_LT(pushed->transform().position().y, before - 0.5f);
}

TEST_F(PhysicsTest, BodyTypeSwitchesAndDynamicBodiesWriteTheirTransform) {
    Ground();
    SceneObject* ball = Ball("Ball", {0, 3});
    auto* rb = ball->GetComponent<Rigidbody>();
    rb->setKinematic(true);
    Steps(20);
    EXPECT_NEAR(ball->transform().position().y, 3, 1e-5);  // kinematic: gravity does nothing
    rb->setKinematic(false);
    Steps(80);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.03f);
    // Rolling writes rotation into the transform; freezing it stops that.
    rb->setVelocity({3, 0});
    Steps(10);
    EXPECT_GT(std::fabs(ball->transform().rotation()), 10);
    rb->freezeRotation = true;
    rb->setAngularVelocity(0);
    float r = ball->transform().rotation();
    Steps(10);
    EXPECT_NEAR(ball->transform().rotation(), r, 1e-3);
}

TEST_F(PhysicsTest, SceneFileFieldsReachTheWorld) {
    auto node = nlohmann::json::parse(R"({
        "name": "Crate", "position": [0, 2], "layer": 13,
        "components": [
            {"type": "Rigidbody", "bodyType": "Dynamic", "mass": 4, "gravityScale": 2, "freezeRotation": true},
            {"type": "BoxCollider", "size": [1, 1], "sharedMaterial": "data/materials/ice.json"}
        ]})");
    auto proto = loader::BuildObject(node, "test crate");
    SceneObject* crate = scene().Instantiate(*proto);
    Steps(10);
    auto* rb = crate->GetComponent<Rigidbody>();
    EXPECT_NEAR(rb->currentMass(), 4, 1e-4);
    EXPECT_NEAR(rb->velocity().y, -9.81f * 2 * 0.2f, 0.01f);
    EXPECT_EQ(crate->layer, 13);
}

TEST_F(PhysicsTest, BouncyMaterialBouncesAndAMissingMaterialFallsBackWithAnError) {
    std::vector<std::string> errors;
    SetLogSink([&](const std::string& l) { errors.push_back(l); });
    Ground();
    SceneObject* ball = Ball("Ball", {0, 2});
    ball->GetComponent<CircleCollider>()->sharedMaterial = {"data/materials/bouncy.json"};
    SceneObject* dull = Ball("Dull", {3, 2});
    dull->GetComponent<CircleCollider>()->sharedMaterial = {"data/materials/no_such.json"};
    float peakAfterBounce = 0;
    bool landed = false;
    for (int i = 0; i < 120; ++i) {
        Steps(1);
        float y = ball->transform().position().y;
        if (y < 0.6f) landed = true;
        if (landed) peakAfterBounce = std::max(peakAfterBounce, y);
    }
    SetLogSink(nullptr);
    EXPECT_GT(peakAfterBounce, 1.3f);
    EXPECT_NEAR(dull->transform().position().y, 0.5f, 0.03f);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("data/materials/no_such.json"), std::string::npos);
}

TEST_F(PhysicsTest, HingeHoldsThePlankUntilDisabledAndItsMotorTurns) {
    BodyType dyn = BodyType::Dynamic;
    SceneObject* plank = Box("Plank", {0, 0}, {3, 0.2f}, &dyn);
    auto* hinge = plank->AddComponent<HingeJoint>();  // pinned at its centre to the world
    Steps(100);
    EXPECT_NEAR(plank->transform().position().y, 0, 0.01f);
    hinge->useMotor = true;
    hinge->motorSpeed = 90;
    Steps(50);
    EXPECT_NEAR(hinge->jointSpeed(), 90, 1);
    EXPECT_NEAR(plank->GetComponent<Rigidbody>()->angularVelocity(), 90, 1);
    hinge->setEnabled(false);  // the bridge trap drops its plank
    Steps(50);
    EXPECT_LT(plank->transform().position().y, -2);
    EXPECT_FALSE(hinge->isConnected());
}

TEST_F(PhysicsTest, HingeBetweenTwoBodiesKeepsTheirAnchorsTogetherWithinLimits) {
    BodyType dyn = BodyType::Dynamic, st = BodyType::Static;
    SceneObject* post = Box("Post", {0, 0}, {0.2f, 0.2f}, &st);
    SceneObject* arm = Box("Arm", {1, 0}, {2, 0.2f}, &dyn);
    auto* hinge = arm->AddComponent<HingeJoint>();
    hinge->connectedBody = post->GetComponent<Rigidbody>();
    hinge->anchor = {-1, 0};
    hinge->useLimits = true;
    hinge->lowerAngle = -30;
    hinge->upperAngle = 0;
    Steps(100);
    EXPECT_NEAR(hinge->jointAngle(), -30, 1.5f);  // swung down to its limit
    Vec2 end = arm->transform().TransformPoint({-1, 0});
    EXPECT_NEAR(end.x, 0, 0.02f);
    EXPECT_NEAR(end.y, 0, 0.02f);
}

TEST_F(PhysicsTest, LightBoxFloatsHalfSubmergedAndFollowsAMovingSurface) {
    SceneObject* water = Box("Water", {0, -2}, {10, 4});  // top at y = 0
    water->GetComponent<BoxCollider>()->isTrigger = true;
    auto* fx = water->AddComponent<BuoyancyEffector>();
    fx->surfaceLevel = 2;  // surface at world y = 0
    fx->density = 1;
    fx->linearDrag = 3;
    fx->angularDrag = 3;
    BodyType dyn = BodyType::Dynamic;
    SceneObject* box = Box("Box", {0, 1}, {1, 1}, &dyn);
    box->GetComponent<Rigidbody>()->mass = 0.5f;  // density 0.5 on one square metre
    Steps(400);
    EXPECT_NEAR(box->transform().position().y, 0, 0.03f);  // half below the surface
    EXPECT_LT(std::fabs(box->GetComponent<Rigidbody>()->velocity().y), 0.02f);

    fx->surfaceLevel = 1;  // the surface drops by 1
    Steps(400);
    EXPECT_NEAR(box->transform().position().y, -1, 0.03f);

    // A heavy box (density 2) sinks.
    SceneObject* stone = Box("Stone", {3, -0.5f}, {1, 1}, &dyn);
    stone->GetComponent<Rigidbody>()->mass = 2;
    Steps(100);
    EXPECT_LT(stone->transform().position().y, -3);
}

// A trap turned through its body (MoveRotation) sweeps its colliders and its transform
// with it: the sprite drawn from the transform shows the angle the colliders are at.
TEST_F(PhysicsTest, KinematicBodyTurnedByMoveRotationTurnsItsTransformAndCollidersAlike) {
    Physics::gravity = {0, 0};
    BodyType kin = BodyType::Kinematic;
    SceneObject* bar = Box("Bar", {0, 0}, {3, 0.5f}, &kin);
    auto* rb = bar->GetComponent<Rigidbody>();
    Steps(1);
    for (int i = 1; i <= 30; ++i) {  // a quarter turn over 30 steps, as a tween drives it
        rb->MoveRotation(3.0f * i);
        Steps(1);
    }
    EXPECT_NEAR(rb->rotation(), 90, 1e-3);
    EXPECT_NEAR(bar->transform().rotation(), 90, 1e-3);
    // Standing upright, the bar now blocks a ray straight up beside its old flat ends' reach.
    EXPECT_TRUE(Physics::Raycast({0, -3}, {0, 1}, 2.5f));
    EXPECT_FALSE(Physics::Raycast({1.2f, -3}, {0, 1}, 6));
    // The transform stays put once the turns stop; a transform move still moves the body.
    Steps(5);
    EXPECT_NEAR(bar->transform().rotation(), 90, 1e-3);
    bar->transform().setPosition(Vec2{0.5f, 0});
    Steps(1);
    EXPECT_NEAR(rb->position().x, 0.5f, 1e-4);
    EXPECT_NEAR(rb->rotation(), 90, 1e-3);
}
