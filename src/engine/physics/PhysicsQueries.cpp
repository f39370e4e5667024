// Ray casts, overlap tests and the layer collision matrix.
#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/data/Assets.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/core/SceneObject.h"

namespace eng {

namespace {

struct LayerTable {
    std::array<uint32_t, 32> collides;  // bit j of entry i: layers i and j touch
    std::array<std::string, 32> names;
    bool ready = false;  // the default file was read (or a test set its own matrix)
    LayerTable() { Reset(); }
    void Reset() {
        collides.fill(0xffffffffu);
        names.fill("");
        names[0] = "Default";
    }
};

LayerTable& Table() {
    static LayerTable t;
    return t;
}

// The matrix, reading the default file the first time it is needed.
LayerTable& Layers() {
    LayerTable& t = Table();
    if (!t.ready) {
        t.ready = true;
        try {
            Physics::LoadLayerMatrix();
        } catch (const DataError& e) {
            LogError(std::string(e.what()) + " (every layer touches every layer)");
        }
    }
    return t;
}

bool ValidLayer(int l) { return l >= 0 && l < 32; }

bool Masked(const b2Fixture* f, int mask) {
    const Collider* c = ColliderOf(f);
    return c && c->gameObject() && (mask & LayerMask(c->gameObject()->layer & 31));
}

// Scratch lists of the queries, kept between calls: the ball casts its ground rays
// every step, and a steady frame allocates nothing. Queries never nest.
std::vector<RaycastHit>& RayScratch() {
    static std::vector<RaycastHit> v;
    return v;
}
std::vector<Collider*>& PointScratch() {
    static std::vector<Collider*> v;
    return v;
}

// Walks Box2D's broad phase as b2World::RayCast does, but asks for the layer before it
// casts against the shape: a proxy on another layer is looked through either way.
struct RayCollector {
    const b2BroadPhase* broadPhase;
    int mask;
    bool all;
    std::vector<RaycastHit>& hits = RayScratch();
    // Returns what the tree's walk does next: -1 goes on as before, 0 stops, a fraction clips the ray.
    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
        const auto* proxy = static_cast<const b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
        b2Fixture* f = proxy->fixture;
        if (!Masked(f, mask)) return -1;  // not on a wanted layer: look through it
        b2RayCastOutput output;
        if (!f->RayCast(&output, input, proxy->childIndex)) return input.maxFraction;
        float fraction = output.fraction;
        b2Vec2 point = (1.0f - fraction) * input.p1 + fraction * input.p2;
        return Report(f, point, output.normal, fraction);
    }
    float Report(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) {
        Collider* c = ColliderOf(f);
        RaycastHit h;
        h.collider = c;
        h.object = c->gameObject();
        h.point = FromB2(point);
        h.normal = FromB2(normal);
        h.fraction = fraction;
        hits.push_back(h);
        return all ? 1 : fraction;
    }
};

// Fixtures whose shapes contain a point.
struct PointQuery : b2QueryCallback {
    b2Vec2 point;
    int mask;
    bool all;
    std::vector<Collider*>& found = PointScratch();
    bool ReportFixture(b2Fixture* f) override {
        if (!Masked(f, mask) || !f->TestPoint(point)) return true;
        Collider* c = ColliderOf(f);
        if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return all;
    }
};

// Fixtures whose shapes overlap a given shape.
struct ShapeQuery : b2QueryCallback {
    const b2Shape* shape;
    b2Transform xf;
    int mask;
    bool all;
    std::vector<Collider*> found;
    bool ReportFixture(b2Fixture* f) override {
        if (!Masked(f, mask)) return true;
        Collider* c = ColliderOf(f);
        if (std::find(found.begin(), found.end(), c) != found.end()) return true;
        const b2Transform& bx = f->GetBody()->GetTransform();
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i)
            if (b2TestOverlap(shape, 0, f->GetShape(), i, xf, bx)) {
                found.push_back(c);
                return all;
            }
        return true;
    }
};

b2World& World() {
    PhysicsWorld& w = PhysicsWorld::Get();
    w.SyncStructure(false);
    return w.world();
}

std::vector<Collider*> Overlap(const b2Shape& shape, const b2Transform& xf, int mask, bool all) {
    b2World& world = World();
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    ShapeQuery q;
    q.shape = &shape;
    q.xf = xf;
    q.mask = mask;
    q.all = all;
    world.QueryAABB(&q, box);
    return q.found;
}

// The colliders on `mask`'s layers whose shapes hold `point`, in the order Box2D's tree
// finds them (only the first unless `all`), into PointScratch().
std::vector<Collider*>& CollidersAt(b2World& world, Vec2 point, int mask, bool all) {
    std::vector<Collider*>& found = PointScratch();
    found.clear();
    b2AABB box;
    box.lowerBound = ToB2(point - Vec2{1e-4f, 1e-4f});
    box.upperBound = ToB2(point + Vec2{1e-4f, 1e-4f});
    // With none or one such collider the tree's order does not matter.
    Collider* one = nullptr;
    switch (PhysicsWorld::Get().FindSolidsAt(ToB2(point), box, mask, &one)) {
        case SolidShapeIndex::Found::None: return found;
        case SolidShapeIndex::Found::One: found.push_back(one); return found;
        case SolidShapeIndex::Found::Many: break;
    }
    PointQuery q;
    q.point = ToB2(point);
    q.mask = mask;
    q.all = all;
    world.QueryAABB(&q, box);
    return found;
}

// The nearest hit of a ray from the proxies near it, when one proxy alone is nearest:
// the tree's walk then ends on that hit whatever order it visits them in. The box is the
// one the walk starts from, so every proxy it could report is looked at. Returns false
// when two proxies are hit at the same nearest fraction (the walk's order decides).
bool NearestHitNearby(Vec2 origin, Vec2 end, int mask, RayCollector& rays) {
    b2RayCastInput input;
    input.maxFraction = 1.0f;
    input.p1 = ToB2(origin);
    input.p2 = ToB2(end);
    b2Vec2 t = input.p1 + input.maxFraction * (input.p2 - input.p1);
    b2AABB box;
    box.lowerBound = b2Min(input.p1, t);
    box.upperBound = b2Max(input.p1, t);
    b2Fixture* nearest = nullptr;
    b2RayCastOutput best{};
    bool tie = false;
    auto consider = [&](b2Fixture* f, int child) {
        b2RayCastOutput output;
        if (!Masked(f, mask) || !f->RayCast(&output, input, child)) return;
        if (nearest && output.fraction == best.fraction) tie = true;
        if (nearest && output.fraction >= best.fraction) return;
        nearest = f, best = output, tie = false;
    };
    PhysicsWorld::Get().ForEachProxyNear(box, uint64_t(uint32_t(mask)) | strips::kOddLayer, false, false, consider);
    if (tie) return false;
    if (nearest) {
        float fraction = best.fraction;
        rays.Report(nearest, (1.0f - fraction) * input.p1 + fraction * input.p2, best.normal, fraction);
    }
    return true;
}

// The hits along a ray into `out` (cleared first), nearest first; only the first unless `all`.
void Cast(Vec2 origin, Vec2 direction, float distance, int mask, bool all, std::vector<RaycastHit>& out) {
    b2World& world = World();
    out.clear();
    Vec2 dir = direction.Normalized();
    // A ray that starts inside a collider hits it at once (Box2D reports only surfaces).
    for (Collider* c : CollidersAt(world, origin, mask, all)) {
        RaycastHit h;
        h.collider = c;
        h.object = c->gameObject();
        h.point = origin;
        h.normal = -dir;
        out.push_back(h);
        if (!all) return;
    }
    if (!std::isfinite(distance)) distance = 1e5f;
    if (distance <= 0 || dir.SqrLength() == 0) return;
    RayCollector rays;
    rays.broadPhase = &world.GetContactManager().m_broadPhase;
    rays.hits.clear();
    rays.mask = mask;
    rays.all = all;
    if (all || !NearestHitNearby(origin, origin + dir * distance, mask, rays)) {
        b2RayCastInput input;
        input.maxFraction = 1.0f;
        input.p1 = ToB2(origin);
        input.p2 = ToB2(origin + dir * distance);
        rays.broadPhase->RayCast(&rays, input);
    }
    for (RaycastHit& h : rays.hits) h.distance = h.fraction * distance;
    std::sort(rays.hits.begin(), rays.hits.end(), [](auto& a, auto& b) { return a.fraction < b.fraction; });
    for (RaycastHit& h : rays.hits) {
        bool seen = std::any_of(out.begin(), out.end(), [&](auto& o) { return o.collider == h.collider; });
        if (!seen) out.push_back(h);
        if (!all) break;
    }
}

}  // namespace

RaycastHit Physics::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    static std::vector<RaycastHit> hits;
    Cast(origin, direction, distance, layerMask, false, hits);
    return hits.empty() ? RaycastHit{} : hits.front();
}

std::vector<RaycastHit> Physics::RaycastAll(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    std::vector<RaycastHit> hits;
    Cast(origin, direction, distance, layerMask, true, hits);
    return hits;
}

Collider* Physics::OverlapCircle(Vec2 center, float radius, int layerMask) {
    auto all = OverlapCircleAll(center, radius, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider*> Physics::OverlapCircleAll(Vec2 center, float radius, int layerMask) {
    b2CircleShape circle;
    circle.m_radius = std::max(radius, 1e-4f);
    b2Transform xf;
    xf.Set(ToB2(center), 0);
    return Overlap(circle, xf, layerMask, true);
}

Collider* Physics::OverlapPoint(Vec2 point, int layerMask) {
    std::vector<Collider*>& found = CollidersAt(World(), point, layerMask, false);
    return found.empty() ? nullptr : found.front();
}

Collider* Physics::OverlapBox(Vec2 center, Vec2 size, float angleDegrees, int layerMask) {
    b2PolygonShape box;
    box.SetAsBox(std::max(std::fabs(size.x) * 0.5f, 1e-4f), std::max(std::fabs(size.y) * 0.5f, 1e-4f));
    b2Transform xf;
    xf.Set(ToB2(center), angleDegrees * kDeg2Rad);
    auto found = Overlap(box, xf, layerMask, false);
    return found.empty() ? nullptr : found.front();
}

// ---- layers ----

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!ValidLayer(a) || !ValidLayer(b)) return;
    auto& t = Layers().collides;
    if (ignore) {
        t[size_t(a)] &= ~(1u << b);
        t[size_t(b)] &= ~(1u << a);
    } else {
        t[size_t(a)] |= 1u << b;
        t[size_t(b)] |= 1u << a;
    }
    // Existing contacts between those layers are filtered again on the next step.
    PhysicsWorld::Get().RefilterAll();
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    return !(Layers().collides[size_t(a)] & (1u << b));
}

int Physics::GetLayerCollisionMask(int layer) { return ValidLayer(layer) ? int(Layers().collides[size_t(layer)]) : 0; }

void Physics::ResetLayerMatrix() {
    Table().Reset();
    Table().ready = true;
    PhysicsWorld::Get().RefilterAll();
}

int Physics::NameToLayer(const std::string& name) {
    for (int i = 0; i < 32; ++i)
        if (Layers().names[size_t(i)] == name) return i;
    return -1;
}

std::string Physics::LayerToName(int layer) { return ValidLayer(layer) ? Layers().names[size_t(layer)] : ""; }

int Physics::GetMask(const std::vector<std::string>& names) {
    int mask = 0;
    for (auto& n : names)
        if (int l = NameToLayer(n); l >= 0) mask |= LayerMask(l);
    return mask;
}

void Physics::LoadLayerMatrix(const std::string& path) {
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(Assets::ReadText(path));
    } catch (const nlohmann::json::exception& e) {
        throw DataError(path + ": not valid JSON (" + e.what() + ")");
    }
    if (!j.is_object()) throw DataError(path + ": the layer file holds an object");
    LayerTable t;
    if (j.contains("layers")) {
        if (!j["layers"].is_object()) throw DataError(path + ": 'layers' maps layer numbers to names");
        for (auto& [key, value] : j["layers"].items()) {
            char* end = nullptr;
            long n = std::strtol(key.c_str(), &end, 10);
            if (key.empty() || *end || !ValidLayer(int(n))) throw DataError(path + ": layers: '" + key + "' is not a layer number 0-31");
            if (!value.is_string()) throw DataError(path + ": layers: " + key + ": the name must be a string");
            t.names[size_t(n)] = value.get<std::string>();
        }
    }
    auto layerOf = [&](const nlohmann::json& v, const std::string& where) {
        if (v.is_number_integer() && ValidLayer(v.get<int>())) return v.get<int>();
        if (v.is_string())
            for (int i = 0; i < 32; ++i)
                if (t.names[size_t(i)] == v.get<std::string>()) return i;
        throw DataError(path + ": " + where + ": unknown layer " + v.dump());
    };
    if (j.contains("ignore")) {
        if (!j["ignore"].is_array()) throw DataError(path + ": 'ignore' is a list of layer pairs");
        for (size_t i = 0; i < j["ignore"].size(); ++i) {
            const auto& pair = j["ignore"][i];
            std::string where = "ignore[" + std::to_string(i) + "]";
            if (!pair.is_array() || pair.size() != 2) throw DataError(path + ": " + where + ": a pair is two layers");
            int a = layerOf(pair[0], where), b = layerOf(pair[1], where);
            t.collides[size_t(a)] &= ~(1u << b);
            t.collides[size_t(b)] &= ~(1u << a);
        }
    }
    t.ready = true;
    Table() = t;
    PhysicsWorld::Get().RefilterAll();
}

}  // namespace eng
