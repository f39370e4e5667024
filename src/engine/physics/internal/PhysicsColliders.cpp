// The colliders' side of the world: which body a collider hangs on, syncing the queued
// colliders, and building their fixtures.
#include "engine/physics/internal/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsMaterial.h"

namespace eng {

namespace {

Vec2 Scale2(const Transform& t) {
    Vec3 s = t.lossyScale();
    return {s.x, s.y};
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

// The body stands exactly where the transform is.
bool AtPose(const b2Body& b, const Transform& t) {
    b2Vec2 p = ToB2(t.position().xy());
    return b.GetPosition() == p && b.GetAngle() == t.rotation() * kDeg2Rad;
}

}  // namespace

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
    // (adding or removing a body, or a setter, marks the colliders concerned dirty). A
    // re-parented collider's change count sums other parents now and may read as before
    // by chance, so after any re-parent it looks again and compares its pose.
    bool reparented = s.lookupParentChanges != Transform::parentChanges();
    bool settled = !reparented && !s.dirty && changes == s.syncedChanges && s.body &&
                   (!s.rigidbody || (s.rigidbody->state->registered && s.rigidbody->state->body == s.body));
    if (settled && c.gameObject()->layer == s.builtLayer) {
        CheckSetterUsed(c);
        return true;
    }
    Rigidbody* rb = settled ? s.rigidbody : CachedBodyFor(c);
    bool rebuild = s.dirty || rb != s.rigidbody || (rb && rb->state->body != s.body) || (!rb && !s.body);
    if (!rebuild && !reparented && changes == s.syncedChanges && c.gameObject()->layer == s.builtLayer) return false;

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
    if (!rb && s.body && !rebuild && (changes != s.syncedChanges || (reparented && !AtPose(*s.body, t)))) {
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
    s.rigidbody = rb;  // a collider moved out from under its body belongs to none
    if (rb) {
        s.body = rb->state->body;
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

}  // namespace eng
