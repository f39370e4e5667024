#include "engine/physics/internal/PhysicsWorld.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "engine/physics/BuoyancyEffector.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/core/SceneObject.h"

namespace eng {

namespace {

// A kinematic body whose transform jumps further than this in one step is teleported
// rather than swept through (placing a platform, not moving it).
constexpr float kTeleportDistance = 2.0f;

b2BodyType ToB2(BodyType t) {
    switch (t) {
        case BodyType::Kinematic: return b2_kinematicBody;
        case BodyType::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}

Vec2 Scale2(const Transform& t) {
    Vec3 s = t.lossyScale();
    return {s.x, s.y};
}

int Depth(const Transform* t) {
    int d = 0;
    for (; t->parent(); t = t->parent()) ++d;
    return d;
}

template <class T>
void EraseOne(std::vector<T*>& v, T* x) {
    auto it = std::find(v.begin(), v.end(), x);
    if (it != v.end()) v.erase(it);
}

float PolygonArea(const std::vector<b2Vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const b2Vec2& u = p[i];
        const b2Vec2& v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a * 0.5f;
}

// Drops points closer than `minDist` to the previous kept one (and, for loops, to the first).
std::vector<b2Vec2> Weld(const std::vector<b2Vec2>& in, float minDist, bool loop) {
    std::vector<b2Vec2> out;
    for (const b2Vec2& p : in)
        if (out.empty() || b2DistanceSquared(out.back(), p) > minDist * minDist) out.push_back(p);
    while (loop && out.size() > 1 && b2DistanceSquared(out.back(), out.front()) <= minDist * minDist) out.pop_back();
    return out;
}

// A teleported body's sleeping neighbours would keep stale touches: wake them.
void WakeTouching(b2Body* b) {
    for (b2ContactEdge* e = b->GetContactList(); e; e = e->next) e->other->SetAwake(true);
}

}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
    static PhysicsWorld w;
    return w;
}

PhysicsWorld::PhysicsWorld() { NewWorld(); }

void PhysicsWorld::NewWorld() {
    world_ = std::make_unique<b2World>(b2Vec2(Physics::gravity.x, Physics::gravity.y));
    world_->SetContactListener(this);
    world_->SetContactFilter(this);
    world_->SetDestructionListener(this);
    appliedGravity_ = Physics::gravity;
    ground_ = nullptr;
    pairs_.clear();
    order_.clear();
    manual_.clear();
    pendingEnters_.clear();
    events_.clear();
    stepCount_ = 0;
    solids_.Invalidate();
    strips_.Invalidate();
}

void PhysicsWorld::ResetIfEmpty() {
    if (!bodies_.empty() || !colliders_.empty() || !joints_.empty()) return;
    NewWorld();
}

// ---- registration -------------------------------------------------------------------

void PhysicsWorld::Add(Rigidbody* rb) {
    if (rb->state->registered) return;
    rb->state->registered = true;
    ++bodyRegistrations_;
    bodies_.push_back(rb);
    bodiesSorted_ = false;
    if (rb->state->massDirty) massDirty_ = true;
    if (rb->gameObject()) MarkSubtreeColliders(rb->gameObject());
}

void PhysicsWorld::Remove(Rigidbody* rb) {
    if (!rb->state->registered) return;
    rb->state->registered = false;
    ++bodyRegistrations_;
    EraseOne(bodies_, rb);
    DestroyBody(*rb);
    if (rb->gameObject()) MarkSubtreeColliders(rb->gameObject());
    if (!stepping_) Flush();
    for (Collider* c : colliders_)
        if (c->state->rigidbody == rb) c->state->rigidbody = nullptr, QueueSync(*c);
}

void PhysicsWorld::Add(Collider* c) {
    if (c->state->registered) return;
    c->state->registered = true;
    c->state->order = nextColliderOrder_++;
    c->state->watched = c->transform();
    c->state->watched->Watch(+1);
    colliders_.push_back(c);
    MarkDirty(*c);
}

void PhysicsWorld::Remove(Collider* c) {
    if (!c->state->registered) return;
    c->state->registered = false;
    Unqueue(*c);
    c->state->watched->Watch(-1);
    c->state->watched = nullptr;
    EraseOne(colliders_, c);
    DestroyFixtures(*c);
    if (!stepping_) Flush();
    c->state->rigidbody = nullptr;
    c->state->dirty = true;
}

void PhysicsWorld::MarkDirty(Collider& c) {
    c.state->dirty = true;
    QueueSync(c);
}

void PhysicsWorld::QueueSync(Collider& c) {
    auto& s = c.state.value;
    if (!s.registered || s.syncSlot >= 0) return;
    s.syncSlot = int(toSync_.size());
    toSync_.push_back(&c);
}

void PhysicsWorld::Unqueue(Collider& c) {
    auto& s = c.state.value;
    if (s.syncSlot < 0) return;
    toSync_[s.syncSlot] = nullptr;
    s.syncSlot = -1;
}

void PhysicsWorld::Add(HingeJoint* j) {
    if (j->state->registered) return;
    j->state->registered = true;
    j->state->dirty = true;
    joints_.push_back(j);
}

void PhysicsWorld::Remove(HingeJoint* j) {
    if (!j->state->registered) return;
    j->state->registered = false;
    EraseOne(joints_, j);
    DestroyJoint(*j);
}

void PhysicsWorld::Add(BuoyancyEffector* e) {
    if (std::find(effectors_.begin(), effectors_.end(), e) == effectors_.end()) effectors_.push_back(e);
}

void PhysicsWorld::Remove(BuoyancyEffector* e) { EraseOne(effectors_, e); }

void PhysicsWorld::MarkSubtreeColliders(SceneObject* root) {
    for (Collider* c : colliders_)
        if (c->gameObject() && c->transform()->IsChildOf(&root->transform())) MarkDirty(*c);
}

void PhysicsWorld::RefilterAll() {
    for (Collider* c : colliders_)
        for (b2Fixture* f : c->state->fixtures) f->Refilter();
}

// ---- bodies ---------------------------------------------------------------------------

void PhysicsWorld::CreateBody(Rigidbody& rb) {
    auto& s = *&rb.state.value;
    Transform& t = *rb.transform();
    b2BodyDef bd;
    bd.type = ToB2(rb.bodyType);
    bd.position = ToB2(t.position().xy());
    bd.angle = t.rotation() * kDeg2Rad;
    bd.linearVelocity = ToB2(s.velocity);
    bd.angularVelocity = s.angularVelocity * kDeg2Rad;
    bd.gravityScale = rb.gravityScale;
    bd.linearDamping = rb.linearDrag;
    bd.angularDamping = rb.angularDrag;
    bd.fixedRotation = rb.freezeRotation;
    bd.bullet = rb.continuous;
    bd.enabled = rb.simulated;
    bd.awake = rb.startAwake;
    bd.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    s.body = world_->CreateBody(&bd);
    s.appliedType = rb.bodyType;
    s.appliedSimulated = rb.simulated;
    s.appliedMass = rb.mass;
    s.appliedAutoMass = rb.useAutoMass;
    s.appliedGravity = rb.gravityScale;
    s.appliedLinearDrag = rb.linearDrag;
    s.appliedAngularDrag = rb.angularDrag;
    s.appliedFreeze = rb.freezeRotation;
    s.appliedContinuous = rb.continuous;
    MarkSynced(s, t);
    MarkMassDirty(rb);
    s.drivenVelocity = false;
    MarkSubtreeColliders(rb.gameObject());
}

void PhysicsWorld::DestroyBody(Rigidbody& rb) {
    auto& s = rb.state.value;
    if (!s.body) return;
    s.velocity = FromB2(s.body->GetLinearVelocity());
    s.angularVelocity = s.body->GetAngularVelocity() * kRad2Deg;
    for (Collider* c : colliders_)
        if (c->state->body == s.body) DestroyFixtures(*c), MarkDirty(*c);
    for (HingeJoint* j : joints_) j->state->dirty = true;
    world_->DestroyBody(s.body);  // joints on it say goodbye
    s.body = nullptr;
}

// The body's fields from bodyType to startAwake as bytes: a body whose bytes match the
// copy taken when they were last applied needs no field-by-field look (queries sync the
// world many times a frame, and most bodies never change a field).
namespace {
const unsigned char* FieldBytes(const Rigidbody& rb) { return reinterpret_cast<const unsigned char*>(&rb.bodyType); }
size_t FieldByteCount(const Rigidbody& rb) {
    size_t n = size_t(reinterpret_cast<const unsigned char*>(&rb.startAwake + 1) - FieldBytes(rb));
    return std::min(n, sizeof(rb.state->appliedBytes));
}
}  // namespace

bool PhysicsWorld::BodyFieldsApplied(const Rigidbody& rb) {
    return rb.state->appliedBytesValid && std::memcmp(FieldBytes(rb), rb.state->appliedBytes, FieldByteCount(rb)) == 0;
}

void PhysicsWorld::RememberAppliedFields(Rigidbody& rb) {
    std::memcpy(rb.state->appliedBytes, FieldBytes(rb), FieldByteCount(rb));
    rb.state->appliedBytesValid = true;
}

void PhysicsWorld::ApplyBodyFields(Rigidbody& rb) {
    auto& s = rb.state.value;
    b2Body* b = s.body;
    if (s.appliedType != rb.bodyType) {
        b->SetType(ToB2(rb.bodyType));
        strips_.Invalidate();
        s.appliedType = rb.bodyType;
        MarkMassDirty(rb);
        s.drivenVelocity = false;
    }
    if (s.appliedSimulated != rb.simulated) {
        if (rb.simulated) {
            // Coming back into the world where the object is now.
            Teleport(*b, ToB2(rb.transform()->position().xy()), rb.transform()->rotation() * kDeg2Rad);
            MarkSynced(s, *rb.transform());
        }
        b->SetEnabled(rb.simulated);
        strips_.Invalidate();  // its proxies are made again
        s.appliedSimulated = rb.simulated;
    }
    if (s.appliedGravity != rb.gravityScale) b->SetGravityScale(s.appliedGravity = rb.gravityScale);
    if (s.appliedLinearDrag != rb.linearDrag) b->SetLinearDamping(s.appliedLinearDrag = rb.linearDrag);
    if (s.appliedAngularDrag != rb.angularDrag) b->SetAngularDamping(s.appliedAngularDrag = rb.angularDrag);
    if (s.appliedContinuous != rb.continuous) b->SetBullet(s.appliedContinuous = rb.continuous);
    if (s.appliedFreeze != rb.freezeRotation) {
        b->SetFixedRotation(s.appliedFreeze = rb.freezeRotation);
        MarkMassDirty(rb);
    }
    if (s.appliedMass != rb.mass || s.appliedAutoMass != rb.useAutoMass) {
        s.appliedMass = rb.mass;
        s.appliedAutoMass = rb.useAutoMass;
        MarkMassDirty(rb);
    }
}

void PhysicsWorld::ApplyMass(Rigidbody& rb) {
    b2Body* b = rb.state->body;
    rb.state->massDirty = false;
    if (!b || b->GetType() != b2_dynamicBody) return;
    b->ResetMassData();
    if (rb.useAutoMass || rb.mass <= 0) return;
    b2MassData md;
    b->GetMassData(&md);
    float c2 = b2Dot(md.center, md.center);
    float k = md.mass > 0 ? rb.mass / md.mass : 1;
    float inertiaAtCentre = md.I - md.mass * c2;
    md.I = inertiaAtCentre * k + rb.mass * c2;
    md.mass = rb.mass;
    b->SetMassData(&md);
}

void PhysicsWorld::SyncBodyIn(Rigidbody& rb, float dt) {
    auto& s = rb.state.value;
    b2Body* b = s.body;
    if (!b) return;
    Transform& t = *rb.transform();
    unsigned changes = t.changeCount();
    bool moved = changes != s.syncedChanges;
    if (!moved && !s.moveTarget) return;
    Vec2 target = s.moveTarget ? s.targetPosition : t.position().xy();
    float targetRot = s.hasTargetRotation ? s.targetRotation : t.rotation();
    if (s.moveTarget && !s.hasTargetRotation) targetRot = b->GetAngle() * kRad2Deg;
    Vec2 from = FromB2(b->GetPosition());
    if (rb.bodyType == BodyType::Dynamic && !s.moveTarget && Carry(rb)) return;
    if (rb.bodyType == BodyType::Kinematic && dt > 0 && b->IsEnabled() &&
        (target - from).Length() <= kTeleportDistance) {
        // Sweep to the new pose over the step, so what rides or stands on it is carried.
        if (!s.drivenVelocity) {
            s.userVelocity = FromB2(b->GetLinearVelocity());
            s.userAngularVelocity = b->GetAngularVelocity();
        }
        b->SetLinearVelocity(ToB2((target - from) / dt));
        b->SetAngularVelocity(DeltaAngle(b->GetAngle() * kRad2Deg, targetRot) * kDeg2Rad / dt);
        s.drivenVelocity = true;
        s.targetPosition = target;
        s.targetRotation = targetRot;
    } else {
        Teleport(*b, ToB2(target), targetRot * kDeg2Rad);
        b->SetAwake(true);
        WakeTouching(b);
    }
    MarkSynced(s, t);
    s.moveTarget = false;
    s.hasTargetRotation = false;
}

bool PhysicsWorld::Carry(Rigidbody& rb) {
    // Only a parent moved (not this transform itself): if that parent is a kinematic
    // body sweeping this step, ride along with its velocity instead of teleporting,
    // so the rider is not also dragged by friction against the sweep.
    auto& s = rb.state.value;
    Transform& t = *rb.transform();
    if (!t.parent() || OwnChanges(t) != s.syncedOwnChanges) return false;
    Rigidbody* carrier = nullptr;
    for (Transform* p = t.parent(); p && !carrier; p = p->parent())
        if (auto* r = p->gameObject()->GetComponent<Rigidbody>(); r && r->state->registered && r->state->body) carrier = r;
    if (!carrier || !carrier->state->drivenVelocity) return false;
    b2Body* cb = carrier->state->body;
    b2Body* b = s.body;
    b2Vec2 v = cb->GetLinearVelocity() + b2Cross(cb->GetAngularVelocity(), b->GetPosition() - cb->GetPosition());
    s.carried = true;
    s.carryVelocity = FromB2(v);
    s.carryAngularVelocity = cb->GetAngularVelocity();
    b->SetLinearVelocity(b->GetLinearVelocity() + v);
    b->SetAngularVelocity(b->GetAngularVelocity() + s.carryAngularVelocity);
    b->SetAwake(true);
    MarkSynced(s, t);
    return true;
}

void PhysicsWorld::WriteBack(Rigidbody& rb) {
    auto& s = rb.state.value;
    b2Body* b = s.body;
    if (!b) return;
    if (s.drivenVelocity) {
        // Land exactly on the pose the transform or MovePosition/MoveRotation asked for,
        // then drop the sweep velocity. A pose asked for through the body is written to the
        // transform too, so what the body carries (its sprite, its children) turns with it.
        Teleport(*b, ToB2(s.targetPosition), s.targetRotation * kDeg2Rad);
        b->SetLinearVelocity(ToB2(s.userVelocity));
        b->SetAngularVelocity(s.userAngularVelocity);
        s.drivenVelocity = false;
        Transform& t = *rb.transform();
        Vec2 cur = t.position().xy();
        bool moved = cur.x != s.targetPosition.x || cur.y != s.targetPosition.y;
        bool turned = std::fabs(DeltaAngle(t.rotation(), s.targetRotation)) > 1e-4f;
        if (moved) t.setPosition(s.targetPosition);
        if (turned) t.setRotation(s.targetRotation);
        if (moved || turned) MarkSynced(s, t);
        return;
    }
    if (s.carried) {
        b->SetLinearVelocity(b->GetLinearVelocity() - ToB2(s.carryVelocity));
        b->SetAngularVelocity(b->GetAngularVelocity() - s.carryAngularVelocity);
        s.carried = false;
    }
    if (!b->IsEnabled() || !b->IsAwake() || b->GetType() == b2_staticBody) return;
    Transform& t = *rb.transform();
    Vec2 p = FromB2(b->GetPosition());
    Vec2 cur = t.position().xy();
    if (p.x != cur.x || p.y != cur.y) t.setPosition(p);
    if (!rb.freezeRotation) {
        float deg = b->GetAngle() * kRad2Deg;
        if (std::fabs(DeltaAngle(t.rotation(), deg)) > 1e-4f) t.setRotation(deg);
    }
    MarkSynced(s, t);
}

void PhysicsWorld::RecordStepPose(Rigidbody& rb, bool after) {
    auto& s = rb.state.value;
    b2Body* b = s.body;
    s.stepped = b && b->IsEnabled() && b->GetType() != b2_staticBody;
    if (!s.stepped) return;
    Vec2 p = FromB2(b->GetPosition());
    float deg = b->GetAngle() * kRad2Deg;
    if (after) s.stepTo = p, s.stepToRotation = deg;
    else s.stepFrom = p, s.stepFromRotation = deg;
}

namespace {
bool RidesABody(const Transform& t) {
    for (const Transform* p = t.parent(); p; p = p->parent())
        if (auto* rb = p->gameObject()->GetComponent<Rigidbody>(); rb && rb->state->registered) return true;
    return false;
}
}  // namespace

void PhysicsWorld::SetDrawOffsets(float fraction) {
    float back = 1 - fraction;
    for (Rigidbody* rb : bodies_) {
        auto& s = rb->state.value;
        Transform& t = *rb->transform();
        // A body moved by game code since its step is drawn where it was put; a rider
        // is drawn where its platform puts it (platforms move on the frame's clock).
        if (!s.stepped || t.changeCount() != s.syncedChanges || RidesABody(t)) continue;
        float turn = rb->freezeRotation ? 0 : (s.stepFromRotation - s.stepToRotation) * back;
        t.setDrawOffset((s.stepFrom - s.stepTo) * back, turn);
    }
}

// ---- colliders --------------------------------------------------------------------------

Rigidbody* PhysicsWorld::BodyFor(const Collider& c) const {
    for (const Transform* t = c.transform(); t; t = t->parent())
        for (auto& comp : t->gameObject()->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->state->registered) return rb;
    return nullptr;
}

// BodyFor walks the parents' components: a collider that moves every step (a crate
// rolling) keeps the answer it had while no parent and no body registration changed.
Rigidbody* PhysicsWorld::CachedBodyFor(Collider& c) {
    auto& s = c.state.value;
    if (s.lookupParentChanges != Transform::parentChanges() || s.lookupRegistrations != bodyRegistrations_) {
        s.lookedUpBody = BodyFor(c);
        s.lookupParentChanges = Transform::parentChanges();
        s.lookupRegistrations = bodyRegistrations_;
    }
    return s.lookedUpBody;
}

// Returns whether the collider is settled afterwards (a sync now would change nothing).
bool PhysicsWorld::SyncCollider(Collider& c) {
    auto& s = c.state.value;
    Transform& t = *c.transform();
    unsigned changes = t.changeCount();
    // Looking up the body walks the parents: only when something may have changed it
    // (adding or removing a body, or a setter, marks the colliders concerned dirty).
    bool settled = !s.dirty && changes == s.syncedChanges && s.body &&
                   (!s.rigidbody || (s.rigidbody->state->registered && s.rigidbody->state->body == s.body));
    if (settled && c.gameObject()->layer == s.builtLayer) {
        CheckSetterUsed(c);
        return true;
    }
    Rigidbody* rb = settled ? s.rigidbody : CachedBodyFor(c);
    bool rebuild = s.dirty || rb != s.rigidbody || (rb && rb->state->body != s.body) || (!rb && !s.body);
    if (!rebuild && changes == s.syncedChanges && c.gameObject()->layer == s.builtLayer) return false;

    // Pose of the collider's object in its body's frame.
    ShapePose pose;
    pose.scale = Scale2(t);
    if (rb && rb->gameObject() != c.gameObject()) {
        Transform& bt = *rb->transform();
        pose.position = Rotate(t.position().xy() - bt.position().xy(), -bt.rotation());
        pose.rotation = DeltaAngle(bt.rotation(), t.rotation());
    }
    auto near = [](Vec2 a, Vec2 b) { return std::fabs(a.x - b.x) < 1e-5f && std::fabs(a.y - b.y) < 1e-5f; };
    rebuild = rebuild || !near(pose.position, s.relPosition) || std::fabs(pose.rotation - s.relRotation) > 1e-4f ||
              !near(pose.scale, s.relScale);
    if (rebuild) {
        s.relPosition = pose.position;
        s.relRotation = pose.rotation;
        s.relScale = pose.scale;
        BuildFixtures(c, rb);
    } else if (c.gameObject()->layer != s.builtLayer) {
        for (b2Fixture* f : s.fixtures) f->Refilter();
        s.builtLayer = c.gameObject()->layer;
    }
    // A bodiless collider's own static body follows its transform.
    if (!rb && s.body && !rebuild && changes != s.syncedChanges) {
        Teleport(*s.body, ToB2(t.position().xy()), t.rotation() * kDeg2Rad);
        WakeTouching(s.body);
    }
    s.syncedChanges = changes;
    return !s.dirty && s.body && (!s.rigidbody || (s.rigidbody->state->registered && s.rigidbody->state->body == s.body)) &&
           c.gameObject()->layer == s.builtLayer;
}

// Colliders under the transforms that moved since the last sync join the queue.
void PhysicsWorld::QueueMovedColliders() {
    Transform::TakeMoved(moved_);
    for (Transform* t : moved_) QueueWatchedBelow(*t);
}

void PhysicsWorld::QueueWatchedBelow(Transform& t) {
    if (t.watchersBelow() <= 0) return;
    if (t.watchersHere() > 0)
        for (auto& comp : t.gameObject()->components())
            if (auto* c = ComponentCast<Collider>(comp.get()); c && c->state->watched == &t) QueueSync(*c);
    for (Transform* child : t.children()) QueueWatchedBelow(*child);
}

// Syncs the queued colliders in the order they were registered in (the order fixtures
// are made in steers Box2D's contact order); the ones still unsettled stay queued.
void PhysicsWorld::SyncQueuedColliders() {
    QueueMovedColliders();
    if (LayerIndex::changesAnywhere() != seenLayerChanges_) {
        seenLayerChanges_ = LayerIndex::changesAnywhere();
        for (Collider* c : colliders_)
            if (c->gameObject()->layer != c->state->builtLayer) QueueSync(*c);
    }
#ifdef ROLLIVAN_CHECK_COLLIDER_SETTERS
    CheckQueueComplete();
#endif
    if (toSync_.empty()) return;
    std::erase(toSync_, nullptr);
    std::sort(toSync_.begin(), toSync_.end(), [](Collider* a, Collider* b) { return a->state->order < b->state->order; });
    for (size_t i = 0; i < toSync_.size(); ++i) toSync_[i]->state->syncSlot = int(i);
    // A sync queues nothing new but may end a pair, so index rather than iterate.
    for (size_t i = 0; i < toSync_.size(); ++i) {
        Collider* c = toSync_[i];
        if (c && SyncCollider(*c)) Unqueue(*c);
    }
    std::erase(toSync_, nullptr);
    for (size_t i = 0; i < toSync_.size(); ++i) toSync_[i]->state->syncSlot = int(i);
}

// Builds that check the setters (the sanitizer build) also check the queue: a collider
// left off it must be settled, or a move or a change was missed and never synced.
void PhysicsWorld::CheckQueueComplete() {
    for (Collider* c : colliders_) {
        auto& s = c->state.value;
        if (s.syncSlot >= 0) continue;
        CheckSetterUsed(*c);
        bool settled = !s.dirty && c->transform()->changeCount() == s.syncedChanges && s.body &&
                       (!s.rigidbody || (s.rigidbody->state->registered && s.rigidbody->state->body == s.body)) &&
                       c->gameObject()->layer == s.builtLayer;
        if (!settled) {
            LogError("physics: a " + c->type().name + " on '" + c->gameObject()->name +
                     "' changed without joining the sync queue");
            QueueSync(*c);
        }
    }
}

// Builds that check the setters (the sanitizer build) tell of a shape field written
// straight on the member after the collider was built: that change is not seen.
void PhysicsWorld::CheckSetterUsed(Collider& c) {
#ifdef ROLLIVAN_CHECK_COLLIDER_SETTERS
    if (c.ShapeHash() == c.state->builtHash) return;
    LogError("physics: a " + c.type().name + " on '" + c.gameObject()->name +
             "' changed a shape field without its setter; the change is ignored");
    c.state->builtHash = c.ShapeHash();
#else
    (void)c;
#endif
}

void PhysicsWorld::DestroyFixtures(Collider& c) {
    auto& s = c.state.value;
    ++s.serial;
    solids_.Invalidate();
    strips_.Invalidate();
    if (!manual_.empty()) EndManualPairs(&c);
    if (!s.body) return;
    if (s.ownsStaticBody) {
        world_->DestroyBody(s.body);
    } else {
        for (b2Fixture* f : s.fixtures) s.body->DestroyFixture(f);
        if (s.rigidbody && s.rigidbody->state->registered) MarkMassDirty(*s.rigidbody);
    }
    s.fixtures.clear();
    s.body = nullptr;
    s.ownsStaticBody = false;
}

void PhysicsWorld::BuildFixtures(Collider& c, Rigidbody* rb) {
    DestroyFixtures(c);
    auto& s = c.state.value;
    Transform& t = *c.transform();
    ShapePose pose{s.relPosition, s.relRotation, s.relScale};
    if (rb) {
        s.body = rb->state->body;
        s.rigidbody = rb;
        MarkMassDirty(*rb);
    } else {
        b2BodyDef bd;
        bd.type = b2_staticBody;
        bd.position = ToB2(t.position().xy());
        bd.angle = t.rotation() * kDeg2Rad;
        s.body = world_->CreateBody(&bd);
        s.ownsStaticBody = true;
    }
    s.builtHash = c.ShapeHash();
    s.builtLayer = c.gameObject()->layer;
    s.dirty = false;

    const PhysicsMaterial& mat = PhysicsMaterial::Get(c.sharedMaterial);
    b2FixtureDef fd;
    fd.density = c.isTrigger ? 0 : std::max(0.0f, c.density);
    fd.friction = std::max(0.0f, mat.friction);
    fd.restitution = std::max(0.0f, mat.bounciness);
    fd.isSensor = c.isTrigger;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    bool mirrored = pose.scale.x * pose.scale.y < 0;
    float radiusScale = std::max(std::fabs(pose.scale.x), std::fabs(pose.scale.y));
    auto add = [&](const b2Shape& shape) {
        fd.shape = &shape;
        b2Fixture* f = s.body->CreateFixture(&fd);
        // Box2D's chain copy starts from the default skin and drops the radius set on it.
        f->GetShape()->m_radius = shape.m_radius;
        s.fixtures.push_back(f);
    };
    auto transformed = [&](const std::vector<Vec2>& pts) {
        std::vector<b2Vec2> out;
        out.reserve(pts.size());
        for (Vec2 p : pts) out.push_back(ToB2(pose.Apply(p)));
        if (mirrored) std::reverse(out.begin(), out.end());
        return out;
    };
    const float slop = b2_linearSlop * 1.5f;

    std::vector<ShapeDesc> shapes;
    c.BuildShapes(shapes);
    for (const ShapeDesc& d : shapes) {
        switch (d.kind) {
            case ShapeDesc::Kind::Circle: {
                float r = d.radius * radiusScale;
                if (!(r > 0)) break;
                b2CircleShape circle;
                circle.m_p = ToB2(pose.Apply(d.center));
                circle.m_radius = r;
                add(circle);
                break;
            }
            case ShapeDesc::Kind::Polygon: {
                std::vector<b2Vec2> pts = Weld(transformed(d.points), slop, true);
                if (pts.size() < 3 || pts.size() > size_t(b2_maxPolygonVertices) || std::fabs(PolygonArea(pts)) < 1e-5f)
                    break;
                b2PolygonShape poly;
                poly.Set(pts.data(), int32(pts.size()));
                poly.m_radius = b2_polygonRadius + d.radius * radiusScale;
                add(poly);
                break;
            }
            case ShapeDesc::Kind::Loop: {
                std::vector<b2Vec2> pts = Weld(transformed(d.points), slop, true);
                if (pts.size() < 3) break;
                b2ChainShape chain;
                chain.CreateLoop(pts.data(), int32(pts.size()));
                chain.m_radius = b2_polygonRadius + d.radius * radiusScale;
                add(chain);
                break;
            }
            case ShapeDesc::Kind::Chain: {
                std::vector<b2Vec2> pts = Weld(transformed(d.points), slop, false);
                if (pts.size() < 2) break;
                b2Vec2 prev = pts[0] + (pts[0] - pts[1]);
                b2Vec2 next = pts.back() + (pts.back() - pts[pts.size() - 2]);
                b2ChainShape chain;
                chain.CreateChain(pts.data(), int32(pts.size()), prev, next);
                chain.m_radius = b2_polygonRadius + d.radius * radiusScale;
                add(chain);
                break;
            }
            case ShapeDesc::Kind::Edge: {
                std::vector<b2Vec2> pts = Weld(transformed(d.points), slop, false);
                for (size_t i = 0; i + 1 < pts.size(); ++i) {
                    b2EdgeShape edge;
                    edge.SetTwoSided(pts[i], pts[i + 1]);
                    edge.m_radius = b2_polygonRadius + d.radius * radiusScale;
                    add(edge);
                }
                break;
            }
        }
    }
    s.syncedChanges = t.changeCount();
}

// ---- the step -------------------------------------------------------------------------------

void PhysicsWorld::SyncStructure(bool flush) {
    Physics::GetIgnoreLayerCollision(0, 0);  // reads the layer file on first use
    if (appliedGravity_ != Physics::gravity) {
        world_->SetGravity(ToB2(Physics::gravity));
        appliedGravity_ = Physics::gravity;
    }
    // Depths change only when something is re-parented.
    bool reparented = Transform::parentChanges() != seenParentChanges_;
    seenParentChanges_ = Transform::parentChanges();
    for (Rigidbody* rb : bodies_) {
        if (!rb->state->body) CreateBody(*rb);
        if (!BodyFieldsApplied(*rb)) ApplyBodyFields(*rb), RememberAppliedFields(*rb);
        if (!reparented && rb->state->depth >= 0) continue;
        int depth = Depth(rb->transform());
        if (depth != rb->state->depth) {
            rb->state->depth = depth;  // re-parented (a rider onto its platform)
            bodiesSorted_ = false;
        }
    }
    if (!bodiesSorted_) {
        // Parents move before their children: carried riders see their platform's sweep,
        // and children write their pose after the parent has moved them.
        std::stable_sort(bodies_.begin(), bodies_.end(),
                         [](Rigidbody* a, Rigidbody* b) { return a->state->depth < b->state->depth; });
        bodiesSorted_ = true;
    }
    SyncQueuedColliders();
    if (massDirty_) {
        massDirty_ = false;
        for (Rigidbody* rb : bodies_)
            if (rb->state->massDirty) ApplyMass(*rb);
    }
    for (HingeJoint* j : joints_) SyncJoint(*j);
    if (flush && !stepping_) Flush();
}

void PhysicsWorld::Step(float dt) {
    // A new scene whose old world emptied out starts with a fresh one.
    if (bodies_.empty() && colliders_.empty() && joints_.empty() && world_->GetBodyCount() > 0) NewWorld();
    SyncStructure();
    for (Rigidbody* rb : bodies_) SyncBodyIn(*rb, dt);
    ApplyBuoyancy();
    for (Rigidbody* rb : bodies_) RecordStepPose(*rb, false);
    ++stepCount_;
    stepping_ = true;
    if (timeSolver) {
        auto start = std::chrono::steady_clock::now();
        world_->Step(dt, 8, 3);
        solverSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    } else {
        world_->Step(dt, 8, 3);
    }
    stepping_ = false;
    strips_.MovingMoved();
    for (Rigidbody* rb : bodies_) WriteBack(*rb), RecordStepPose(*rb, true);
    UpdateKinematicTriggers();
    Flush();
    DispatchStays();
}

}  // namespace eng
