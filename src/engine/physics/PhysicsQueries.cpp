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

struct RayCollector : b2RayCastCallback {
    int mask;
    bool all;
    std::vector<RaycastHit>& hits = RayScratch();
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        if (!Masked(f, mask)) return -1;  // not on a wanted layer: look through it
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

// The open query batches, and what the world was brought up to date with in this one.
struct Batch {
    int depth = 0;
    bool synced = false;
    unsigned long long transforms = 0, shapes = 0;
    bool Current() const {
        return depth > 0 && synced && transforms == Transform::changesAnywhere() && shapes == Collider::shapeChanges &&
               PhysicsWorld::Get().collidersSettled();
    }
};
Batch& OpenBatch() {
    static Batch b;
    return b;
}

// The world, brought up to date with the scene (not again inside a batch that already did).
b2World& World() {
    PhysicsWorld& w = PhysicsWorld::Get();
    Batch& batch = OpenBatch();
    if (batch.Current()) return w.world();
    w.SyncStructure(false);
    batch.synced = batch.depth > 0;
    batch.transforms = Transform::changesAnywhere();
    batch.shapes = Collider::shapeChanges;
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

// The hits along a ray into `out` (cleared first), nearest first; only the first unless `all`.
void Cast(Vec2 origin, Vec2 direction, float distance, int mask, bool all, std::vector<RaycastHit>& out) {
    b2World& world = World();
    out.clear();
    Vec2 dir = direction.Normalized();
    // A ray that starts inside a collider hits it at once (Box2D reports only surfaces).
    PointQuery inside;
    inside.found.clear();
    inside.point = ToB2(origin);
    inside.mask = mask;
    inside.all = all;
    b2AABB box;
    box.lowerBound = ToB2(origin - Vec2{1e-4f, 1e-4f});
    box.upperBound = ToB2(origin + Vec2{1e-4f, 1e-4f});
    world.QueryAABB(&inside, box);
    for (Collider* c : inside.found) {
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
    rays.hits.clear();
    rays.mask = mask;
    rays.all = all;
    world.RayCast(&rays, ToB2(origin), ToB2(origin + dir * distance));
    for (RaycastHit& h : rays.hits) h.distance = h.fraction * distance;
    std::sort(rays.hits.begin(), rays.hits.end(), [](auto& a, auto& b) { return a.fraction < b.fraction; });
    for (RaycastHit& h : rays.hits) {
        bool seen = std::any_of(out.begin(), out.end(), [&](auto& o) { return o.collider == h.collider; });
        if (!seen) out.push_back(h);
        if (!all) break;
    }
}

}  // namespace

QueryBatch::QueryBatch() {
    if (OpenBatch().depth++ == 0) OpenBatch().synced = false;
}

QueryBatch::~QueryBatch() { --OpenBatch().depth; }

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
    b2World& world = World();
    PointQuery q;
    q.found.clear();
    q.point = ToB2(point);
    q.mask = layerMask;
    q.all = false;
    b2AABB box;
    box.lowerBound = ToB2(point - Vec2{1e-4f, 1e-4f});
    box.upperBound = ToB2(point + Vec2{1e-4f, 1e-4f});
    world.QueryAABB(&q, box);
    return q.found.empty() ? nullptr : q.found.front();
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
