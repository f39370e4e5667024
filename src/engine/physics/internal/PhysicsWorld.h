// Engine-internal: the Box2D world behind the physics components. Only the physics
// source files include this (it pulls in Box2D).
#pragma once
#include <box2d/box2d.h>

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/Transform.h"
#include "engine/physics/internal/SolidShapeIndex.h"
#include "engine/physics/internal/FixtureStrips.h"

namespace eng {

class BuoyancyEffector;

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }
inline Collider* ColliderOf(const b2Fixture* f) { return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(f)->GetUserData().pointer); }

class PhysicsWorld : public b2ContactListener, public b2ContactFilter, public b2DestructionListener {
public:
    static PhysicsWorld& Get();
    b2World& world() { return *world_; }

    void Add(Rigidbody* rb);
    void Remove(Rigidbody* rb);
    void Add(Collider* c);
    void Remove(Collider* c);
    void Add(HingeJoint* j);
    void Remove(HingeJoint* j);
    void Add(BuoyancyEffector* e);
    void Remove(BuoyancyEffector* e);

    // Creates what registrations ask for and applies field changes. Queries pass
    // flush = false: contacts this ends are told at the next flush, never inside a query.
    void SyncStructure(bool flush = true);
    // One fixed step: transforms in, buoyancy, solve, transforms out, callbacks.
    void Step(float dt);
    // Drops everything (only when nothing is registered any more).
    void ResetIfEmpty();
    long long stepCount() const { return stepCount_; }
    bool timeSolver = false;    // adds every solver step's wall time to solverSeconds
    double solverSeconds = 0;

    // Pair bookkeeping readable by the components.
    bool Touching(const Collider* a, const Collider* b) const;
    bool TouchingLayers(const Collider* c, int mask) const;

    // Layer matrix changed: every fixture is filtered again on the next step.
    void RefilterAll();

    // The collider is looked at by the next sync (a field or its place changed).
    void QueueSync(Collider& c);

    // Puts a body at a pose (every move of a body by hand goes through here: the proxies'
    // strips follow it).
    void Teleport(b2Body& b, const b2Vec2& position, float angle) {
        b.SetTransform(position, angle);
        if (b.GetType() == b2_staticBody) strips_.Invalidate();
        else strips_.MovingMoved();
    }

    // Applies a body's mass setting to its Box2D body.
    void ApplyMass(Rigidbody& rb);

    // The proxies near `box` (see FixtureStrips).
    template <class Report>
    void ForEachProxyNear(const b2AABB& box, uint64_t layers, bool stillOnly, bool triggersOnly, Report&& report) {
        strips_.ForEachOverlapping(*world_, colliders_, box, layers, stillOnly, triggersOnly, report);
    }

    // The colliders on `mask`'s layers whose shapes hold `point` (see SolidShapeIndex).
    SolidShapeIndex::Found FindSolidsAt(b2Vec2 point, const b2AABB& box, int mask, Collider** one) {
        return solids_.Find(*world_, colliders_, point, box, mask, one);
    }

    // Gives every body that moved in its last step, and has not been moved since, the
    // draw offset that puts it `fraction` of the way from its pose before that step to
    // its pose after it.
    void SetDrawOffsets(float fraction);

private:
    PhysicsWorld();
    void NewWorld();

    // Box2D callbacks.
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture*) override {}

    // Bodies and fixtures (PhysicsWorld.cpp).
    void CreateBody(Rigidbody& rb);
    void DestroyBody(Rigidbody& rb);
    void ApplyBodyFields(Rigidbody& rb);
    static bool BodyFieldsApplied(const Rigidbody& rb);
    static void RememberAppliedFields(Rigidbody& rb);
    void SyncBodyIn(Rigidbody& rb, float dt);
    bool Carry(Rigidbody& rb);
    void WriteBack(Rigidbody& rb);
    static void RecordStepPose(Rigidbody& rb, bool after);
    Rigidbody* BodyFor(const Collider& c) const;
    Rigidbody* CachedBodyFor(Collider& c);
    void MarkMassDirty(Rigidbody& rb) { rb.state->massDirty = true, massDirty_ = true; }
    bool SyncCollider(Collider& c);
    void MarkDirty(Collider& c);
    void Unqueue(Collider& c);
    void QueueMovedColliders();
    void QueueWatchedBelow(Transform& t);
    void SyncQueuedColliders();
    void CheckQueueComplete();
    static void CheckSetterUsed(Collider& c);
    void BuildFixtures(Collider& c, Rigidbody* rb);
    void DestroyFixtures(Collider& c);
    void MarkSubtreeColliders(SceneObject* root);
    void SyncJoint(HingeJoint& j);
    void DestroyJoint(HingeJoint& j);
    b2Body* GroundBody();
    void ApplyBuoyancy();

    // Contact events (PhysicsContacts.cpp).
    // What one contact's points are worked out from.
    struct PointsKey {
        bool touching;
        b2Manifold manifold;
        b2Transform poseA, poseB;
    };
    struct Pair {
        uint64_t id = 0;
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool trigger = false;
        long long enteredStep = -1;
        Vec2 enterVelocityA, enterVelocityB;  // body velocities as the touch began (before solving)
        bool manual = false;  // a kinematic trigger overlap found by our own test (Box2D skips those)
        std::vector<b2Contact*> contacts;
        // The contact points for side a as last worked out, and what they were worked
        // out from: while every contact's manifold and both poses read the same (bodies
        // at rest), they are the same points.
        std::vector<PointsKey> pointsKeys;
        std::vector<ContactPoint> points;
        // Whether each side hears contacts, as worked out when the component lists were
        // at `heardAt` (Component::listsVersion): what it depends on cannot change
        // without that growing or the pair ending.
        unsigned long long heardAt = ~0ull;
        bool heardA = false, heardB = false;
    };
    struct PairKey {
        const Collider* a;
        const Collider* b;
        bool operator==(const PairKey&) const = default;
    };
    struct PairKeyHash {
        size_t operator()(const PairKey& k) const {
            return std::hash<const void*>()(k.a) * 31 + std::hash<const void*>()(k.b);
        }
    };
    enum class EventKind { Enter, Exit };
    struct Event {
        EventKind kind;
        uint64_t pairId;
        Collider* a;
        Collider* b;
        std::weak_ptr<void> lifeA, lifeB;
        bool trigger;
        RefBase bodyA, bodyB;  // objects of the two bodies when the event was made
    };
    static PairKey KeyOf(const Collider* x, const Collider* y) { return x < y ? PairKey{x, y} : PairKey{y, x}; }
    void Flush();
    void DispatchStays();
    void UpdateKinematicTriggers();
    void FindKinematicOverlaps(std::vector<std::pair<Collider*, Collider*>>& found, bool treeOnly);
    void EndManualPairs(const Collider* c);
    Pair& NewPair(const PairKey& key, bool trigger);
    void Dispatch(EventKind kind, bool stay, Collider* a, Collider* b, bool trigger, Pair* pair,
                  SceneObject* bodyA, SceneObject* bodyB);
    static void WorkOutHearing(Pair& p);
    static void PointsOfPair(Pair& pair, const Collider* side, std::vector<ContactPoint>& out);
    void SendTo(Collider* self, SceneObject* bodyObject, Collider* other, int phase, const Collision* collision);
    Event MakeEvent(EventKind kind, const Pair& p) const;

    std::unique_ptr<b2World> world_;
    b2Body* ground_ = nullptr;
    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> colliders_;
    std::vector<HingeJoint*> joints_;
    std::vector<BuoyancyEffector*> effectors_;
    bool bodiesSorted_ = true;
    bool massDirty_ = true;  // some body's mass is owed (its state's massDirty)
    // Grows whenever a body is registered or unregistered: with the parent changes it
    // tells whether a collider's body, as last looked up, can still be the same.
    unsigned long long bodyRegistrations_ = 0;
    SolidShapeIndex solids_;
    FixtureStrips strips_;
    std::vector<std::pair<Collider*, Collider*>> kinematicFound_;  // reused by every step
    // Colliders the next sync looks at: those marked dirty, those whose transform or a
    // parent of it moved (Transform's moved list), all of them when a layer changed.
    // The others are settled: syncing them would change nothing.
    std::vector<Collider*> toSync_;
    std::vector<Transform*> moved_;  // storage reused by every sync
    unsigned long long nextColliderOrder_ = 0;
    unsigned long long seenLayerChanges_ = ~0ull;
    unsigned long long seenParentChanges_ = ~0ull;
    bool structureDirty_ = true;
    std::unordered_map<PairKey, Pair, PairKeyHash> pairs_;
    std::unordered_set<uint64_t> pendingEnters_;
    std::unordered_set<uint64_t> endedInStep_;
    std::map<uint64_t, Pair*> order_;  // live pairs by age (a pair stays put in pairs_ until erased)
    unsigned long long pairErasures_ = 0;  // grows whenever a pair is dropped
    std::unordered_set<PairKey, PairKeyHash> manual_;  // pairs the solver ended (not a callback)
    std::vector<Event> events_;
    std::vector<std::pair<uint64_t, Pair*>> stayItems_;  // reused by every step's stays
    Collision reportA_, reportB_;  // the outermost dispatch's reports, storage kept
    int reportsInUse_ = 0;         // dispatches under way (a callback may end another pair)
    bool flushing_ = false;
    bool stepping_ = false;
    uint64_t nextPairId_ = 1;
    long long stepCount_ = 0;
    Vec2 appliedGravity_{0, 0};
};

// A teleported body's sleeping neighbours would keep stale touches: wake them.
inline void WakeTouching(b2Body* b) {
    for (b2ContactEdge* e = b->GetContactList(); e; e = e->next) e->other->SetAwake(true);
}

// Changes made on this transform itself (its parents' excluded).
inline unsigned OwnChanges(const Transform& t) { return t.changeCount() - (t.parent() ? t.parent()->changeCount() : 0); }

// The body and its transform agree as of now.
inline void MarkSynced(Rigidbody::State& s, const Transform& t) {
    s.syncedChanges = t.changeCount();
    s.syncedOwnChanges = OwnChanges(t);
}

// Per-body transform of shape points: the collider object's pose in its body's frame.
struct ShapePose {
    Vec2 position;
    float rotation = 0;  // degrees
    Vec2 scale{1, 1};
    Vec2 Apply(Vec2 p) const { return position + Rotate({p.x * scale.x, p.y * scale.y}, rotation); }
};

}  // namespace eng
