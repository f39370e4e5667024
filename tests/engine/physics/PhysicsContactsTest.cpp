// Contact and trigger callbacks: who hears them, in which order, and how they end.
#include <algorithm>

#include "engine/PhysicsTestWorld.h"

using namespace eng;

ROLLIVAN_REGISTER(ContactLog)

TEST_F(PhysicsTest, LandingBallReportsEnterStayExitOnBothObjects) {
    SceneObject* ground = Ground();
    SceneObject* ball = Ball("Ball", {0, 1});
    Listen(ground);
    Listen(ball);
    Steps(60);  // falls 0.5 m and rests
    ASSERT_EQ(Count("Ball:enter:Ground"), 1);
    ASSERT_EQ(Count("Ground:enter:Ball"), 1);
    auto firstBall = std::find(log.begin(), log.end(), "Ball:enter:Ground");
    auto firstStay = std::find(log.begin(), log.end(), "Ball:stay:Ground");
    EXPECT_LT(firstBall, firstStay);
    // Stay keeps coming every step once the ball has settled (and fallen asleep).
    log.clear();
    Steps(100);
    EXPECT_TRUE(ball->GetComponent<Rigidbody>()->IsSleeping());
    EXPECT_EQ(Count("Ball:stay:Ground"), 100);
    EXPECT_EQ(Count("Ground:stay:Ball"), 100);

    // Lifting the ball away ends the contact on both sides, once.
    log.clear();
    ball->GetComponent<Rigidbody>()->setPosition({0, 5});
    Steps(1);
    EXPECT_EQ(Count("Ball:exit:Ground"), 1);
    EXPECT_EQ(Count("Ground:exit:Ball"), 1);
    EXPECT_EQ(Count("Ball:stay:Ground"), 0);
}

TEST_F(PhysicsTest, CollisionReportsOtherSideNormalAndVelocity) {
    Ground();
    SceneObject* ball = Ball("Ball", {0, 1.5f});
    ContactLog* l = Listen(ball);
    Steps(40);
    ASSERT_FALSE(l->collisions.empty());
    const Collision& hit = l->collisions.front();
    EXPECT_EQ(hit.gameObject->name, "Ground");
    EXPECT_EQ(hit.otherCollider, ball->GetComponent<CircleCollider>());
    EXPECT_EQ(hit.rigidbody, nullptr);  // bodiless ground
    // Falling onto the ground: the ground approaches from below, normals point up at us.
    EXPECT_GT(hit.relativeVelocity.y, 1.0f);
    ASSERT_GE(hit.contactCount(), 1);
    EXPECT_NEAR(hit.contacts[0].normal.x, 0, 1e-3);
    EXPECT_NEAR(hit.contacts[0].normal.y, 1, 1e-3);
    EXPECT_NEAR(hit.contacts[0].point.y, 0, 0.05);
    EXPECT_GT(hit.contacts[0].normalImpulse, 0);
}

TEST_F(PhysicsTest, ChildColliderReportsToItsObjectAndToTheBodyObject) {
    Ground();
    SceneObject* body = Object("Body", {0, 1});
    body->AddComponent<Rigidbody>();
    SceneObject* foot = Object("Foot", {0, 0.75f}, &body->transform());
    foot->AddComponent<BoxCollider>()->size = {0.5f, 0.5f};
    Listen(body);
    Listen(foot);
    Steps(60);
    EXPECT_EQ(Count("Foot:enter:Ground"), 1);
    EXPECT_EQ(Count("Body:enter:Ground"), 1);
    // The child collider moved with its body: it rests on the ground.
    EXPECT_NEAR(foot->transform().position().y, 0.25f, 0.03f);
    EXPECT_EQ(foot->GetComponent<BoxCollider>()->attachedRigidbody(), body->GetComponent<Rigidbody>());

    // Lifted off: the exit reaches the child and the body's object too.
    body->GetComponent<Rigidbody>()->setPosition({0, 4});
    Steps(1);
    EXPECT_EQ(Count("Foot:exit:Ground"), 1);
    EXPECT_EQ(Count("Body:exit:Ground"), 1);
    Steps(60);

    // Destroying the body ends the contact at the end of the frame; the ground hears it.
    log.clear();
    Listen(scene().Find("Ground"));
    Destroy(body);
    Steps(1);
    EXPECT_EQ(Count("Ground:exit:Foot"), 1);
    log.clear();
    Steps(2);
    EXPECT_TRUE(log.empty());
}

TEST_F(PhysicsTest, TriggerStaysEveryStepAndExitsWhenTheOtherIsDeactivatedOrDisabled) {
    SceneObject* area = Box("Area", {0, 0}, {4, 4});
    area->GetComponent<BoxCollider>()->isTrigger = true;
    Listen(area);
    Physics::gravity = {0, 0};
    SceneObject* a = Ball("A", {0, 0});
    SceneObject* b = Ball("B", {1, 0});
    Listen(a);
    Steps(1);
    EXPECT_EQ(Count("Area:tenter:A"), 1);
    EXPECT_EQ(Count("A:tenter:Area"), 1);
    EXPECT_EQ(Count("Area:tenter:B"), 1);
    log.clear();
    Steps(10);
    EXPECT_EQ(Count("Area:tstay:A"), 10);
    EXPECT_EQ(Count("A:tstay:Area"), 10);

    log.clear();
    a->SetActive(false);
    EXPECT_EQ(Count("Area:texit:A"), 1);  // at once, not a step later
    b->GetComponent<CircleCollider>()->setEnabled(false);
    EXPECT_EQ(Count("Area:texit:B"), 1);
    Steps(3);
    EXPECT_EQ(Count("Area:tstay:A") + Count("Area:tstay:B"), 0);

    // Coming back starts a new overlap.
    log.clear();
    a->SetActive(true);
    Steps(1);
    EXPECT_EQ(Count("Area:tenter:A"), 1);
}

// Kills what it touches, the way hazards do: deactivates the other object and turns
// itself off inside the callback.
class Smasher : public Behaviour {
    ROLLIVAN_COMPONENT(Smasher)
public:
    void OnTriggerEnter2D(Collider* other) override {
        other->gameObject()->SetActive(false);
        Destroy(other->gameObject());
        GetComponent<BoxCollider>()->setEnabled(false);
    }
};
ROLLIVAN_REGISTER(Smasher)

TEST_F(PhysicsTest, CallbacksMayDeactivateDestroyAndDisableDuringDispatch) {
    Physics::gravity = {0, 0};
    SceneObject* hazard = Box("Hazard", {0, 0}, {3, 3});
    hazard->GetComponent<BoxCollider>()->isTrigger = true;
    hazard->AddComponent<Smasher>();
    Listen(hazard);
    std::vector<SceneObject*> victims;
    for (int i = 0; i < 3; ++i) victims.push_back(Ball("V" + std::to_string(i), {float(i) - 1, 0}, 0.3f));
    for (auto* v : victims) Listen(v);
    Steps(1);
    // The first enter kills its victim and switches the hazard off: the others' enters
    // (already buffered) are dropped with the ended pairs, nobody hears a stay.
    int enters = 0;
    for (auto& line : log) enters += line.rfind("Hazard:tenter:", 0) == 0;
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(Count("Hazard:texit:V0") + Count("Hazard:texit:V1") + Count("Hazard:texit:V2"), 1);
    Steps(5);  // the destroyed object is gone; nothing dangles
    int live = 0;
    for (auto& o : scene().objects()) live += o->name[0] == 'V';
    EXPECT_EQ(live, 2);
}

TEST_F(PhysicsTest, KinematicNotSimulatedBodyHasNoContactsAndNoRayHits) {
    BodyType kin = BodyType::Kinematic;
    SceneObject* shelf = Box("Shelf", {0, 0}, {4, 0.5f}, &kin);
    SceneObject* ball = Ball("Ball", {0, 1});
    Listen(ball);
    Steps(40);
    ASSERT_EQ(Count("Ball:enter:Shelf"), 1);

    auto* rb = shelf->GetComponent<Rigidbody>();
    rb->simulated = false;  // a plain field write: picked up before the next step
    Steps(1);
    EXPECT_EQ(Count("Ball:exit:Shelf"), 1);
    Steps(40);
    EXPECT_LT(ball->transform().position().y, -1.0f);  // fell through
    EXPECT_FALSE(Physics::Raycast({0, 3}, {0, -1}, 5));
    EXPECT_FALSE(Physics::OverlapPoint({0, 0}));
}

TEST_F(PhysicsTest, LayerMatrixStopsCollisionsButNotRays) {
    SceneObject* ground = Ground();
    ground->layer = 8;
    SceneObject* ball = Ball("Ball", {0, 1});
    ball->layer = 10;
    Physics::IgnoreLayerCollision(8, 10);
    Steps(50);
    EXPECT_LT(ball->transform().position().y, -1.0f);
    RaycastHit hit = Physics::Raycast({0, 3}, {0, -1}, 10, LayerMask(8));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.object, ground);

    // Allowed again: a new ball on layer 10 lands.
    Physics::IgnoreLayerCollision(8, 10, false);
    SceneObject* other = Ball("Other", {3, 1});
    other->layer = 10;
    Steps(50);
    EXPECT_NEAR(other->transform().position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsTest, ChangingAnObjectsLayerRefilters) {
    SceneObject* ground = Ground();
    ground->layer = 8;
    Physics::IgnoreLayerCollision(8, 9);
    SceneObject* ball = Ball("Ball", {0, 1});
    Steps(50);
    ASSERT_NEAR(ball->transform().position().y, 0.5f, 0.03f);
    ball->layer = 9;  // a dead boss drops out through the floor
    Steps(50);
    EXPECT_LT(ball->transform().position().y, -1.0f);
}

TEST_F(PhysicsTest, KinematicBodyMovedThroughAStaticTriggerEntersStaysAndExits) {
    SceneObject* area = Box("Area", {3, 0}, {1, 1});
    area->GetComponent<BoxCollider>()->isTrigger = true;
    Box("Wall", {0, 3}, {1, 1});  // solid, bodiless
    Listen(area);
    BodyType kin = BodyType::Kinematic;
    SceneObject* mover = Box("Mover", {0, 0}, {0.5f, 0.5f}, &kin);
    Listen(mover);
    // Slide right through the area at 5 units/s, then up into the solid wall.
    for (int i = 0; i < 60; ++i) {
        mover->transform().setPosition(Vec2{float(i) * 0.1f, 0});
        Steps(1);
    }
    EXPECT_EQ(Count("Area:tenter:Mover"), 1);
    EXPECT_EQ(Count("Mover:tenter:Area"), 1);
    EXPECT_EQ(Count("Area:texit:Mover"), 1);
    EXPECT_GT(Count("Area:tstay:Mover"), 8);
    mover->transform().setPosition(Vec2{0, 3});
    Steps(3);
    EXPECT_EQ(Count("Mover:enter:Wall"), 0);  // kinematic against static: no solid contact
    // Switching the area off mid-overlap ends it with an exit.
    mover->transform().setPosition(Vec2{3, 0});
    Steps(2);
    EXPECT_EQ(Count("Area:tenter:Mover"), 2);
    area->GetComponent<BoxCollider>()->setEnabled(false);
    EXPECT_EQ(Count("Area:texit:Mover"), 2);
}

// A kinematic body's trigger overlaps are found among the still fixtures near it: a
// static trigger moved to it, one whose body comes back into the world, and two that
// arrive in the same step all enter.
TEST_F(PhysicsTest, KinematicBodyFindsTriggersThatMoveToItOrComeBack) {
    BodyType kin = BodyType::Kinematic, still = BodyType::Static;
    SceneObject* mover = Box("Mover", {0, 0}, {1, 1}, &kin);
    Listen(mover);
    auto trigger = [&](const char* name, Vec2 at, const BodyType* type = nullptr) {
        SceneObject* o = Box(name, at, {1, 1}, type);
        o->GetComponent<BoxCollider>()->isTrigger = true;
        return o;
    };
    SceneObject* far = trigger("Far", {40, 0});
    SceneObject* back = trigger("Back", {0, 0}, &still);
    back->GetComponent<Rigidbody>()->setSimulated(false);
    SceneObject* pair1 = trigger("Pair1", {-40, 0});
    SceneObject* pair2 = trigger("Pair2", {-40, 3});
    Steps(2);
    EXPECT_TRUE(log.empty());
    far->transform().setPosition(Vec2{0.5f, 0});
    Steps(1);
    EXPECT_EQ(Count("Mover:tenter:Far"), 1);
    back->GetComponent<Rigidbody>()->setSimulated(true);
    Steps(1);
    EXPECT_EQ(Count("Mover:tenter:Back"), 1);
    pair1->transform().setPosition(Vec2{0, 0.5f});
    pair2->transform().setPosition(Vec2{0, -0.5f});
    Steps(1);
    EXPECT_EQ(Count("Mover:tenter:Pair1"), 1);
    EXPECT_EQ(Count("Mover:tenter:Pair2"), 1);
    far->transform().setPosition(Vec2{40, 0});
    Steps(1);
    EXPECT_EQ(Count("Mover:texit:Far"), 1);
    EXPECT_EQ(Count("Mover:texit:Pair1"), 0);
}

TEST_F(PhysicsTest, MovingATriggerAwayFromASleepingBodyEndsTheOverlap) {
    Ground();
    SceneObject* ball = Ball("Ball", {0, 0.5f});
    SceneObject* area = Box("Area", {0, 1}, {3, 3});
    area->GetComponent<BoxCollider>()->isTrigger = true;
    Listen(area);
    Steps(120);
    ASSERT_TRUE(ball->GetComponent<Rigidbody>()->IsSleeping());
    ASSERT_EQ(Count("Area:tenter:Ball"), 1);
    area->transform().setPosition(Vec2{10, 1});  // a door slides away
    Steps(2);
    EXPECT_EQ(Count("Area:texit:Ball"), 1);
}

// A crate asleep on the ground is told the same contact points every step, facing the
// side that hears (whichever side of the pair that is), and new ones once it is moved.
TEST_F(PhysicsTest, ASleepingTouchReportsItsPointsForTheHearingSideAndFollowsAMove) {
    BodyType dyn = BodyType::Dynamic;
    for (bool crateHears : {true, false}) {
        SCOPED_TRACE(crateHears ? "the crate hears" : "the ground hears");
        SetUp();
        SceneObject* ground = Ground();
        SceneObject* crate = Box("Crate", {0, 0.5f}, {1, 1}, &dyn);
        ContactLog* l = Listen(crateHears ? crate : ground);
        float up = crateHears ? 1 : -1;  // normals point at the side told
        Steps(100);
        ASSERT_TRUE(crate->GetComponent<Rigidbody>()->IsSleeping());
        auto lastPoints = [&] {
            EXPECT_FALSE(l->collisions.empty());
            return l->collisions.empty() ? std::vector<ContactPoint>{} : l->collisions.back().contacts;
        };
        std::vector<ContactPoint> asleep = lastPoints();
        ASSERT_EQ(asleep.size(), 2u);
        for (const ContactPoint& p : asleep) {
            EXPECT_NEAR(p.normal.y, up, 1e-3);
            EXPECT_NEAR(std::fabs(p.point.x), 0.5f, 0.02f);
        }
        Steps(3);
        std::vector<ContactPoint> later = lastPoints();
        ASSERT_EQ(later.size(), asleep.size());
        for (size_t i = 0; i < later.size(); ++i) {
            EXPECT_EQ(later[i].point.x, asleep[i].point.x);
            EXPECT_EQ(later[i].normal.y, asleep[i].normal.y);
            EXPECT_EQ(later[i].normalImpulse, asleep[i].normalImpulse);
        }
        crate->GetComponent<Rigidbody>()->setPosition({3, crate->transform().position().y});
        Steps(1);
        for (const ContactPoint& p : lastPoints()) {
            EXPECT_NEAR(std::fabs(p.point.x - 3), 0.5f, 0.02f);
            EXPECT_NEAR(p.normal.y, up, 1e-3);
        }
    }
}

// A plain component that hears nothing (not a behaviour).
class PlainMark : public Component {
    ROLLIVAN_COMPONENT(PlainMark)
};
ROLLIVAN_REGISTER(PlainMark)

TEST_F(PhysicsTest, AListenerThatTakesAnotherComponentsPlaceHearsTheContact) {
    Physics::gravity = {0, 0};
    SceneObject* area = Box("Area", {0, 0}, {4, 4});
    area->GetComponent<BoxCollider>()->isTrigger = true;
    SceneObject* ball = Ball("Ball", {0, 0});
    PlainMark* mark = ball->AddComponent<PlainMark>();
    Steps(2);  // the overlap goes on with nobody on either side listening
    // The ball's plain component goes and a listener comes in its place: the same number
    // of components as before, so the object must not be taken for deaf still.
    Scene::Current().Destroy(mark);
    Scene::Current().ProcessDestroys();
    Listen(ball);
    Steps(3);
    EXPECT_EQ(Count("Ball:tstay:Area"), 3);
}
