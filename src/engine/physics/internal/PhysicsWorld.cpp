/*
 * Keeps a Box2D world and the scene's components in agreement and runs the fixed step between
 * them. Adding a component mostly just lists it and marks it dirty; SyncStructure later makes
 * missing bodies, applies changed fields, and then syncs colliders, masses and joints in that
 * order. Step runs it first, pushes moved transforms into the bodies, solves, and writes the
 * resulting poses back. Each body state remembers the transform's change count at the last sync,
 * which is how a move by game code is told from one written by the physics itself. The bodies are
 * kept sorted parents first, and both carrying and writing back rely on that.
 */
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

// Number of ancestors: 0 for a root, 2 for a grandchild of a root. The transform must not be null.
int Depth(const Transform* t) {
    int d = 0;
    for (; t->parent(); t = t->parent()) ++d;
    return d;
}

// Erases the first match and keeps the order of the rest, so sorted bodies stay sorted after a
// removal. Does nothing if x is absent.
template <class T>
void EraseOne(std::vector<T*>& v, T* x) {
    auto it = std::find(v.begin(), v.end(), x);
    if (it != v.end()) v.erase(it);
}

}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
    static PhysicsWorld w;
    return w;
}

PhysicsWorld::PhysicsWorld() { NewWorld(); }

// Replacing world_ frees the old b2World with its bodies and fixtures, so a component still
// pointing into it would dangle. ResetIfEmpty and Step therefore call this only when no body,
// collider or joint is registered.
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
    // Only registers: the b2Body itself is made by the next SyncStructure, which looks for a null
    // state->body. A second Add changes nothing.
    if (rb->state->registered) return;
    rb->state->registered = true;
    // Outdates the answers kept by CachedBodyFor, since colliders below may now belong to this
    // body.
    ++bodyRegistrations_;
    bodies_.push_back(rb);
    bodiesSorted_ = false;
    if (rb->state->massDirty) massDirty_ = true;
    if (rb->gameObject()) MarkSubtreeColliders(rb->gameObject());
}

// The registered flag is cleared first, so BodyFor no longer finds this body and DestroyFixtures
// does not mark its mass dirty while it is being taken down.
void PhysicsWorld::Remove(Rigidbody* rb) {
    if (!rb->state->registered) return;
    rb->state->registered = false;
    ++bodyRegistrations_;
    EraseOne(bodies_, rb);
    DestroyBody(*rb);
    if (rb->gameObject()) MarkSubtreeColliders(rb->gameObject());
    if (!stepping_) Flush();
    // A collider may still name this body without having fixtures on it. The pointer has to go,
    // because SyncCollider reads through s.rigidbody and the component may soon be deleted.
    for (Collider* c : colliders_)
        if (c->state->rigidbody == rb) c->state->rigidbody = nullptr, QueueSync(*c);
}

void PhysicsWorld::Add(Collider* c) {
    if (c->state->registered) return;
    c->state->registered = true;
    // The sort key of SyncQueuedColliders. A collider removed and added again gets a new, higher
    // number and so builds after the older ones.
    c->state->order = nextColliderOrder_++;
    // The transform is remembered so that Remove lowers the watch count on the same one that was
    // raised here.
    c->state->watched = c->transform();
    c->state->watched->Watch(+1);
    colliders_.push_back(c);
    MarkDirty(*c);
}

// Undoes Add: the collider leaves the sync queue before anything else, so no queue slot keeps a
// pointer to it.
void PhysicsWorld::Remove(Collider* c) {
    if (!c->state->registered) return;
    c->state->registered = false;
    Unqueue(*c);
    c->state->watched->Watch(-1);
    c->state->watched = nullptr;
    EraseOne(colliders_, c);
    DestroyFixtures(*c);
    if (!stepping_) Flush();
    // Cleared only after DestroyFixtures, which reads it to mark the body's mass dirty. The dirty
    // flag stays set for a later Add.
    c->state->rigidbody = nullptr;
    c->state->dirty = true;
}

// On an unregistered collider only the flag sticks, as QueueSync turns it away; Add queues it
// later.
void PhysicsWorld::MarkDirty(Collider& c) {
    c.state->dirty = true;
    QueueSync(c);
}

// syncSlot is the collider's index in toSync_, or negative when it is not queued, so queueing
// twice costs one comparison and adds no duplicate.
void PhysicsWorld::QueueSync(Collider& c) {
    auto& s = c.state.value;
    if (!s.registered || s.syncSlot >= 0) return;
    s.syncSlot = int(toSync_.size());
    toSync_.push_back(&c);
}

// Leaves a null in the slot instead of erasing it: erasing would shift the other colliders' slots
// and upset SyncQueuedColliders, which calls this while going through the queue. The nulls are
// dropped there.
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

// Tests the registered colliders against root rather than walking the tree, so the cost grows with
// the number of colliders in the world, not with the size of the subtree.
void PhysicsWorld::MarkSubtreeColliders(SceneObject* root) {
    for (Collider* c : colliders_)
        if (c->gameObject() && c->transform()->IsChildOf(&root->transform())) MarkDirty(*c);
}

// Box2D keeps the filter result of a contact that already exists; Refilter makes it ask again on
// the next step.
void PhysicsWorld::RefilterAll() {
    for (Collider* c : colliders_)
        for (b2Fixture* f : c->state->fixtures) f->Refilter();
}

// ---- bodies ---------------------------------------------------------------------------

void PhysicsWorld::CreateBody(Rigidbody& rb) {
    // The velocity comes from the state, where DestroyBody leaves it, so a body that is destroyed
    // and made again carries on moving.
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
    // The definition above already holds these values, so the applied copies start out equal and
    // ApplyBodyFields makes no needless calls afterwards.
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
    // Colliders below have to move their fixtures onto the new body, so they are rebuilt in the
    // collider sync that follows.
    MarkSubtreeColliders(rb.gameObject());
}

// Saves the velocity for a later CreateBody, then takes the fixtures off before the body goes,
// because destroying the body would free them and leave the colliders with dangling pointers.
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
// Relies on the declaration order in Rigidbody: a field outside the range from bodyType to
// startAwake is not noticed when it changes. Padding is compared too; a difference there only
// costs one ApplyBodyFields that finds nothing to do. The min keeps memcpy within appliedBytes.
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

// Needs an existing body, which SyncStructure makes beforehand. Each field is compared with its
// applied copy, so only real changes reach Box2D. startAwake has no case here, as it matters only
// at creation.
void PhysicsWorld::ApplyBodyFields(Rigidbody& rb) {
    auto& s = rb.state.value;
    b2Body* b = s.body;
    // SetType recomputes the mass from the fixtures, which loses a mass set by hand, so ApplyMass
    // has to run again. A sweep under way is dropped, or WriteBack would snap the body to its old
    // target.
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
            // Otherwise SyncBodyIn would see the same transform change again and move the body a
            // second time.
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
    // SetFixedRotation also resets the mass data, so the chosen mass must be applied again.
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

// Takes the mass from the fixture densities, then scales it to rb.mass. Box2D gives inertia about
// the body's origin, so the part due to the centre's offset is taken out before scaling and put
// back with the new mass. With mass 2, inertia 3 and the centre at (1, 0), the central inertia is
// 3 - 2 = 1; for rb.mass 4, k is 2 and the result is 1 * 2 + 4 = 6.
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

// Brings a changed transform or a requested move into the body; a requested move wins over the
// transform. A kinematic body within kTeleportDistance gets a velocity that covers the way in one
// step: 0.1 units at dt 0.02 gives 5 units per second. Anything else is teleported, unless Carry
// takes it.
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
    // A move that asks for a position only keeps the body's present angle.
    if (s.moveTarget && !s.hasTargetRotation) targetRot = b->GetAngle() * kRad2Deg;
    Vec2 from = FromB2(b->GetPosition());
    if (rb.bodyType == BodyType::Dynamic && !s.moveTarget && Carry(rb)) return;
    if (rb.bodyType == BodyType::Kinematic && dt > 0 && b->IsEnabled() &&
        (target - from).Length() <= kTeleportDistance) {
        // Sweep to the new pose over the step, so what rides or stands on it is carried.
        if (!s.drivenVelocity) {
            // Saved only when no sweep is set yet; during one, the body's velocity is the sweep's
            // and not the one to restore.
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
    // Equal own changes mean that the change count rose through a parent alone.
    if (!t.parent() || OwnChanges(t) != s.syncedOwnChanges) return false;
    Rigidbody* carrier = nullptr;
    for (Transform* p = t.parent(); p && !carrier; p = p->parent())
        if (auto* r = p->gameObject()->GetComponent<Rigidbody>(); r && r->state->registered && r->state->body) carrier = r;
    // The carrier's sweep is already set here because bodies_ runs parents first. A carrier that
    // was teleported has none, so the rider is teleported too.
    if (!carrier || !carrier->state->drivenVelocity) return false;
    b2Body* cb = carrier->state->body;
    b2Body* b = s.body;
    // Velocity of the carrier at the rider's position, spin included. A carrier moving at (1, 0)
    // and turning at 2 rad/s gives a rider 3 units to its right (1, 0) + (0, 6) = (1, 6).
    b2Vec2 v = cb->GetLinearVelocity() + b2Cross(cb->GetAngularVelocity(), b->GetPosition() - cb->GetPosition());
    // Kept so that WriteBack can subtract exactly what was added and leave the rider its own
    // velocity.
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
    // Done ahead of the early return below, so the borrowed velocity does not stay on a body that
    // skips the pose write.
    if (s.carried) {
        b->SetLinearVelocity(b->GetLinearVelocity() - ToB2(s.carryVelocity));
        b->SetAngularVelocity(b->GetAngularVelocity() - s.carryAngularVelocity);
        s.carried = false;
    }
    if (!b->IsEnabled() || !b->IsAwake() || b->GetType() == b2_staticBody) return;
    Transform& t = *rb.transform();
    Vec2 p = FromB2(b->GetPosition());
    Vec2 cur = t.position().xy();
    // Writing only on a difference keeps the change count still for bodies that did not move,
    // which spares their colliders a sync.
    if (p.x != cur.x || p.y != cur.y) t.setPosition(p);
    if (!rb.freezeRotation) {
        float deg = b->GetAngle() * kRad2Deg;
        if (std::fabs(DeltaAngle(t.rotation(), deg)) > 1e-4f) t.setRotation(deg);
    }
    // Marks the physics' own write as known; without it the next SyncBodyIn would take it for a
    // move by game code and teleport the body.
    MarkSynced(s, t);
}

// Step calls this before and after the solve, and SetDrawOffsets blends between the two poses.
// Static, disabled or missing bodies are marked as not stepped and get no offset.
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

// Shifts only the drawing, back from the end of the step towards its start; the transform keeps
// the final pose. For a step from x 0 to 4 and fraction 0.25, back is 0.75 and the offset -3, so
// the body is drawn at 1.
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
        // A negative depth counts as not yet measured; otherwise the parents are walked again only
        // after a re-parent.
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
    // Must come after the bodies exist, since fixtures are built on them, and before the masses,
    // since building or destroying fixtures marks a body's mass dirty.
    SyncQueuedColliders();
    if (massDirty_) {
        massDirty_ = false;
        for (Rigidbody* rb : bodies_)
            if (rb->state->massDirty) ApplyMass(*rb);
    }
    for (HingeJoint* j : joints_) SyncJoint(*j);
    if (flush && !stepping_) Flush();
}

// The order matters: poses go in, the solver runs, poses come out, and only then do the trigger
// update and the events follow, when transforms and bodies agree again.
void PhysicsWorld::Step(float dt) {
    // A new scene whose old world emptied out starts with a fresh one.
    if (bodies_.empty() && colliders_.empty() && joints_.empty() && world_->GetBodyCount() > 0) NewWorld();
    SyncStructure();
    for (Rigidbody* rb : bodies_) SyncBodyIn(*rb, dt);
    ApplyBuoyancy();
    // Taken after SyncBodyIn, so a body teleported this step starts from its new place and is not
    // drawn sliding there from the old one.
    for (Rigidbody* rb : bodies_) RecordStepPose(*rb, false);
    ++stepCount_;
    // Holds back Flush in Remove and SyncStructure while Box2D is inside its step.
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
    // Parents write first, so a child's world pose is set after its parent has moved it. The end
    // pose is recorded after WriteBack, which may have snapped a swept body to its target.
    for (Rigidbody* rb : bodies_) WriteBack(*rb), RecordStepPose(*rb, true);
    UpdateKinematicTriggers();
    Flush();
    DispatchStays();
}

}  // namespace eng
