// Between two queries the world syncs only the colliders that changed: each way a
// collider can change (its object or a parent moved, turned or scaled, re-parented,
// a layer written, a shape field set) is seen by the very next query, without a step.
#include "engine/PhysicsTestWorld.h"

using namespace eng;

namespace {

bool HitsAt(Vec2 origin, Vec2 dir, const char* name, float distance, int mask = ~0) {
    RaycastHit hit = Physics::Raycast(origin, dir, 20, mask);
    return hit && hit.object->name == name && std::fabs(hit.distance - distance) < 0.02f;
}

}  // namespace

// Moves its object after the frame's physics, then has it destroyed at the frame's end:
// the object's transform is freed while it waits on the moved list.
class SyncTestMoveThenVanish : public Behaviour {
    ROLLIVAN_COMPONENT(SyncTestMoveThenVanish)
public:
    void LateUpdate() override {
        transform()->Translate({1, 0, 0});
        Destroy(gameObject());
    }
};

ROLLIVAN_REGISTER(SyncTestMoveThenVanish)

TEST_F(PhysicsTest, EveryKindOfChangeReachesTheNextQuery) {
    Physics::gravity = {0, 0};
    SceneObject* holder = Object("Holder", {0, 0});
    SceneObject* other = Object("Other", {0, 10});
    SceneObject* wall = Object("Wall", {4.5f, 0}, &holder->transform());
    wall->AddComponent<BoxCollider>()->size = {1, 1};
    ASSERT_TRUE(HitsAt({0, 0}, {1, 0}, "Wall", 4));

    holder->transform().setPosition(Vec2{2, 0});  // a parent moves
    EXPECT_TRUE(HitsAt({0, 0}, {1, 0}, "Wall", 6));
    holder->transform().setRotation(90);  // a parent turns: the wall now stands above it
    EXPECT_TRUE(HitsAt({2, -5}, {0, 1}, "Wall", 9));
    holder->transform().setRotation(0);
    holder->transform().setLocalScale({0.5f, 1, 1});  // a parent scales
    EXPECT_TRUE(HitsAt({0, 0}, {1, 0}, "Wall", 4));
    wall->transform().SetParent(&other->transform(), false);  // re-parented, local pose kept
    EXPECT_TRUE(HitsAt({0, 10}, {1, 0}, "Wall", 4));
    wall->layer = 7;  // a layer written on the member
    EXPECT_FALSE(Physics::Raycast({0, 10}, {1, 0}, 20, ~LayerMask(7)));
    EXPECT_TRUE(HitsAt({0, 10}, {1, 0}, "Wall", 4, LayerMask(7)));
    wall->GetComponent<BoxCollider>()->setSize({3, 1});  // a shape field through its setter
    EXPECT_TRUE(HitsAt({0, 10}, {1, 0}, "Wall", 3));
    other->transform().Translate({1, 0, 0});
    EXPECT_TRUE(HitsAt({0, 10}, {1, 0}, "Wall", 4));
}

TEST_F(PhysicsTest, AColliderDestroyedAfterMovingIsNeverSynced) {
    Physics::gravity = {0, 0};
    SceneObject* holder = Object("Holder", {0, 0});
    SceneObject* wall = Object("Wall", {4.5f, 0}, &holder->transform());
    wall->AddComponent<BoxCollider>()->size = {1, 1};
    Box("Far", {9.5f, 0}, {1, 1});
    ASSERT_TRUE(HitsAt({0, 0}, {1, 0}, "Wall", 4));
    holder->AddComponent<SyncTestMoveThenVanish>();
    Steps(1);
    EXPECT_EQ(scene().Find("Holder"), nullptr);
    EXPECT_TRUE(HitsAt({0, 0}, {1, 0}, "Far", 9));
    Steps(2);
    EXPECT_TRUE(HitsAt({0, 0}, {1, 0}, "Far", 9));
}

// A collider taken from under a body and put under a plain object, or under another
// body, hangs on what is above its new place: its shape leaves the old body (which
// loses its mass), follows its new parent, and is built once, not again every step
// (a rebuild ends its touches: what overlaps it would hear it leave and come back).
TEST_F(PhysicsTest, AColliderReparentedFromUnderABodyBelongsToTheBodyAboveItsNewPlace) {
    BodyType dyn = BodyType::Dynamic;
    for (bool toBody : {false, true}) {
        SCOPED_TRACE(toBody ? "to an object under another body" : "to a plain object");
        SetUp();  // each case in a world of its own
        Physics::gravity = {0, 0};
        log.clear();
        SceneObject* cart = Box("Cart", {0, 0}, {1, 1}, &dyn);
        SceneObject* bumper = Object("Bumper", {1, 0}, &cart->transform());
        auto* box = bumper->AddComponent<BoxCollider>();
        box->size = {0.5f, 0.5f};
        SceneObject* holder = toBody ? Box("Carrier", {0, 5}, {1, 1}, &dyn) : Object("Holder", {0, 5});
        SceneObject* place = Object("Place", {1, 5}, &holder->transform());
        for (SceneObject* o : {cart, holder})
            if (auto* rb = o->GetComponent<Rigidbody>()) rb->useAutoMass = true;  // mass from the shapes
        // A floating trigger over both places the bumper will take under its new parent.
        Ball("Ball", {3, 5}, 1.2f)->GetComponent<CircleCollider>()->isTrigger = true;
        Listen(bumper);
        Steps(1);
        Rigidbody* cartBody = cart->GetComponent<Rigidbody>();
        ASSERT_EQ(box->state->rigidbody, cartBody);
        ASSERT_NEAR(cartBody->currentMass(), 1.25f, 1e-4);

        bumper->transform().SetParent(&place->transform(), false);  // local pose kept: now at x = 2
        Steps(1);
        Rigidbody* newBody = toBody ? holder->GetComponent<Rigidbody>() : nullptr;
        EXPECT_EQ(box->state->rigidbody, newBody);
        EXPECT_NE(box->state->body, cartBody->state->body);
        if (newBody) {
            EXPECT_EQ(box->state->body, newBody->state->body);
            EXPECT_NEAR(newBody->currentMass(), 1.25f, 1e-4);
        }
        EXPECT_NEAR(cartBody->currentMass(), 1.0f, 1e-4);
        EXPECT_NEAR(box->bounds().center().x, 2, 1e-3);

        unsigned builds = box->state->serial;
        holder->transform().Translate({2, 0, 0});
        Steps(3);
        EXPECT_NEAR(box->bounds().center().x, 4, 1e-3);
        EXPECT_NEAR(box->bounds().center().y, 5, 1e-3);
        EXPECT_EQ(box->state->serial, builds);
        EXPECT_EQ(Count("Bumper:tenter:Ball"), 1);
        EXPECT_EQ(Count("Bumper:texit:Ball"), 0);
    }
}

// A collider's change count sums its parents' moves: re-parented from parents that had
// moved once more than its new ones, it reads as before, and the move is still seen.
TEST_F(PhysicsTest, AReparentIsSeenWhenTheChangeCountHappensToReadAsBefore) {
    BodyType dyn = BodyType::Dynamic;
    for (bool bodies : {false, true}) {
        SCOPED_TRACE(bodies ? "parents with bodies" : "plain parents");
        SetUp();
        Physics::gravity = {0, 0};
        auto parent = [&](const char* name, Vec2 at) { return bodies ? Box(name, at, {1, 1}, &dyn) : Object(name, at); };
        SceneObject* before = parent("Before", {-5, 0});
        before->transform().Translate({0, 0, 0});  // one move more than the new parent
        SceneObject* after = parent("After", {-5, 10});
        SceneObject* wall = Object("Wall", {4.5f, 0}, &before->transform());
        auto* box = wall->AddComponent<BoxCollider>();
        box->size = {1, 1};
        ASSERT_TRUE(HitsAt({0, 0}, {1, 0}, "Wall", 4));
        unsigned count = wall->transform().changeCount();
        wall->transform().SetParent(&after->transform(), false);  // local pose kept: now 10 up
        ASSERT_EQ(wall->transform().changeCount(), count);
        EXPECT_TRUE(HitsAt({0, 10}, {1, 0}, "Wall", 4));
        EXPECT_FALSE(HitsAt({0, 0}, {1, 0}, "Wall", 4));
        EXPECT_EQ(box->state->rigidbody, after->GetComponent<Rigidbody>());
    }
}
