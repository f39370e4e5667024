#include "engine/physics/internal/SolidShapeIndex.h"

#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/core/SceneObject.h"

namespace eng {

namespace {

// More shapes than this on the asked layers: the tree's walk is the cheaper one.
constexpr size_t kMostShapesToScan = 64;

bool Solid(const b2Fixture* f) { return f->GetType() == b2Shape::e_circle || f->GetType() == b2Shape::e_polygon; }

// The broad-phase proxy of a fixture's only child: Box2D keeps the child's box as the
// proxy's first member, and the proxy id beside it.
const b2FixtureProxy& ProxyOf(const b2Fixture& f) { return *reinterpret_cast<const b2FixtureProxy*>(&f.GetAABB(0)); }

}  // namespace

void SolidShapeIndex::Rebuild(const std::vector<Collider*>& colliders) {
    for (auto& list : byLayer_) list.clear();
    layersWithShapes_ = 0;
    for (Collider* c : colliders) {
        if (!c->gameObject()) continue;
        int layer = c->gameObject()->layer & 31;
        for (b2Fixture* f : c->state->fixtures)
            if (Solid(f)) byLayer_[size_t(layer)].push_back(f), layersWithShapes_ |= 1u << layer;
    }
    valid_ = true;
    seenLayerChanges_ = LayerIndex::changesAnywhere();
}

SolidShapeIndex::Found SolidShapeIndex::Find(const b2World& world, const std::vector<Collider*>& colliders, b2Vec2 point,
                                             const b2AABB& box, int mask, Collider** one) {
    if (!valid_ || seenLayerChanges_ != LayerIndex::changesAnywhere()) Rebuild(colliders);
    uint32_t layers = uint32_t(mask) & layersWithShapes_;
    size_t shapes = 0;
    for (uint32_t l = layers; l; l &= l - 1) shapes += byLayer_[size_t(__builtin_ctz(l))].size();
    if (shapes > kMostShapesToScan) return Found::Many;
    const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
    *one = nullptr;
    for (uint32_t l = layers; l; l &= l - 1)
        for (b2Fixture* f : byLayer_[size_t(__builtin_ctz(l))]) {
            if (!f->GetBody()->IsEnabled()) continue;  // out of the world: no proxy
            if (!b2TestOverlap(broadPhase.GetFatAABB(ProxyOf(*f).proxyId), box) || !f->TestPoint(point)) continue;
            Collider* c = ColliderOf(f);
            if (*one && *one != c) return Found::Many;
            *one = c;
        }
    return *one ? Found::One : Found::None;
}

}  // namespace eng
