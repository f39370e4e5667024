/*
 * Connects collider fields to the physics world: BuildShapes of each shape turns its fields into
 * ShapeDesc records in local space, and ShapeHash digests the shaping fields into one number. A
 * collider enters PhysicsWorld when enabled and leaves it when disabled; in between, ShapeChanged
 * queues it for a rebuild. Geometry queries first let the world catch up, then read the fixtures
 * kept in the collider's state.
 */
#include "engine/physics/Collider.h"

#include <cstring>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/EdgeCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/core/SceneObject.h"

namespace eng {

ROLLIVAN_REGISTER(CircleCollider)
ROLLIVAN_REGISTER(BoxCollider)
ROLLIVAN_REGISTER(PolygonCollider)
ROLLIVAN_REGISTER(EdgeCollider)

namespace {

// Fields every collider shares, listed into each shape's table.
template <class T>
void ReflectBase(FieldTable<T>& t) {
    t.FIELD(isTrigger)
        .FIELD(offset)
        .FIELD(sharedMaterial)
        .FIELD(density);
}

}  // namespace

void Collider::OnEnable() {
    PhysicsSystem::Install();
    PhysicsWorld::Get().Add(this);
}

void Collider::OnDisable() { PhysicsWorld::Get().Remove(this); }

void Collider::ShapeChanged() {
    // The mark is set even outside the world, while only registered colliders go on the queue.
    state->dirty = true;
    if (state->registered) PhysicsWorld::Get().QueueSync(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // The walk starts at the collider's own object, so a body there wins over one on a parent.
    for (const Transform* t = transform(); t; t = t->parent())
        if (auto* rb = t->gameObject()->GetComponent<Rigidbody>()) return rb;
    return nullptr;
}

bool Collider::inWorld() const { return !state->fixtures.empty(); }

Bounds Collider::bounds() const {
    // Pending changes are applied first, so the box reflects fields set since the last step.
    if (state->registered) PhysicsWorld::Get().SyncStructure(false);
    Bounds out;
    bool any = false;
    for (b2Fixture* f : state->fixtures) {
        const b2Transform& xf = f->GetBody()->GetTransform();
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, xf, i);
            Vec2 lo = FromB2(box.lowerBound), hi = FromB2(box.upperBound);
            // The first box replaces the default Bounds, whose values would otherwise be drawn
            // into the union.
            if (!any) out = {lo, hi};
            out.min = {std::min(out.min.x, lo.x), std::min(out.min.y, lo.y)};
            out.max = {std::max(out.max.x, hi.x), std::max(out.max.y, hi.y)};
            any = true;
        }
    }
    // Without fixtures the answer is a zero-size box at the offset point in world space.
    if (!any && transform()) {
        Vec2 p = transform()->TransformPoint(offset);
        out = {p, p};
    }
    return out;
}

bool Collider::OverlapPoint(Vec2 worldPoint) const {
    if (state->registered) PhysicsWorld::Get().SyncStructure(false);
    // Box2D's edge and chain shapes enclose no area, so TestPoint is false for fixtures of those
    // kinds.
    for (b2Fixture* f : state->fixtures)
        if (f->TestPoint(ToB2(worldPoint))) return true;
    return false;
}

bool Collider::IsTouching(const Collider* other) const { return other && PhysicsWorld::Get().Touching(this, other); }

bool Collider::IsTouchingLayers(int layerMask) const { return PhysicsWorld::Get().TouchingLayers(this, layerMask); }

// Folds the bits of each float into h by xor and multiply, so order matters and calls chain by
// passing the last result as h. Since bits are hashed, 0.0 and -0.0 differ.
uint64_t Collider::HashFloats(uint64_t h, const float* v, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        uint32_t bits;
        std::memcpy(&bits, &v[i], 4);
        h = (h ^ bits) * 1099511628211ull;
    }
    return h;
}

uint64_t Collider::BaseHash() const {
    float v[4] = {offset.x, offset.y, density, isTrigger ? 1.0f : 0.0f};
    uint64_t h = HashFloats(1469598103934665603ull, v, 4);
    for (char ch : sharedMaterial.path) h = (h ^ uint8_t(ch)) * 1099511628211ull;
    return h;
}

uint64_t Collider::ShapeHash() const { return BaseHash(); }

// ---- circle ----

void CircleCollider::Reflect(FieldTable<CircleCollider>& t) {
    ReflectBase(t);
    t.FIELD(radius);
}

void CircleCollider::BuildShapes(std::vector<ShapeDesc>& out) const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Circle;
    d.center = offset;
    d.radius = radius;
    out.push_back(std::move(d));
}

uint64_t CircleCollider::ShapeHash() const { return HashFloats(BaseHash(), &radius, 1); }

// ---- box ----

void BoxCollider::Reflect(FieldTable<BoxCollider>& t) {
    ReflectBase(t);
    t.FIELD(size).FIELD(edgeRadius);
}

void BoxCollider::BuildShapes(std::vector<ShapeDesc>& out) const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Polygon;
    // Taking absolute sizes keeps the corners counter-clockwise when a size is negative: size (2,
    // -1) gives hx = 1 and hy = 0.5, so the corners run from (-1, -0.5) to (1, -0.5), (1, 0.5) and
    // (-1, 0.5).
    float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
    d.points = {offset + Vec2{-hx, -hy}, offset + Vec2{hx, -hy}, offset + Vec2{hx, hy}, offset + Vec2{-hx, hy}};
    d.radius = std::max(0.0f, edgeRadius);
    out.push_back(std::move(d));
}

uint64_t BoxCollider::ShapeHash() const {
    float v[3] = {size.x, size.y, edgeRadius};
    return HashFloats(BaseHash(), v, 3);
}

// ---- polygon ----

void PolygonCollider::Reflect(FieldTable<PolygonCollider>& t) {
    ReflectBase(t);
    t.FIELD(points);
}

void PolygonCollider::BuildShapes(std::vector<ShapeDesc>& out) const {
    std::vector<Vec2> moved;
    for (Vec2 p : points) moved.push_back(p + offset);
    // Each piece becomes a shape of its own, so one collider can own several fixtures.
    for (auto& piece : ConvexPieces(moved)) {
        ShapeDesc d;
        d.kind = ShapeDesc::Kind::Polygon;
        d.points = std::move(piece);
        out.push_back(std::move(d));
    }
}

uint64_t PolygonCollider::ShapeHash() const {
    // Reads the point list as a flat run of floats, which needs Vec2 to be exactly two packed
    // floats, x and y.
    return HashFloats(BaseHash(), reinterpret_cast<const float*>(points.data()), points.size() * 2);
}

// ---- edge ----

void EdgeCollider::Reflect(FieldTable<EdgeCollider>& t) {
    ReflectBase(t);
    t.FIELD(points).FIELD(edgeRadius);
}

void EdgeCollider::BuildShapes(std::vector<ShapeDesc>& out) const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Edge;
    // The whole line stays one shape and is not closed: no segment joins the last point to the
    // first.
    for (Vec2 p : points) d.points.push_back(p + offset);
    d.radius = std::max(0.0f, edgeRadius);
    out.push_back(std::move(d));
}

uint64_t EdgeCollider::ShapeHash() const {
    uint64_t h = HashFloats(BaseHash(), reinterpret_cast<const float*>(points.data()), points.size() * 2);
    return HashFloats(h, &edgeRadius, 1);
}

}  // namespace eng
