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
