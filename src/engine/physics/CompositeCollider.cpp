/*
 * Turns a tile grid into closed ground outlines and those into loop shapes for the physics world.
 * SetTiles gets one polygon per solid tile shape from TilePolygons, has MergeOutlines cancel the
 * sides that neighbours share, stores the result in outlines and marks the collider. BuildShapes
 * later thins a copy of each outline with SimplifyLoop and adds the offset. Counter-clockwise
 * winding is the rule that holds it together: shared sides cancel only because neighbours run them
 * in opposite directions.
 */
#include "engine/physics/CompositeCollider.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include "engine/data/TiledMap.h"

namespace eng {

ROLLIVAN_REGISTER(CompositeCollider)

void CompositeCollider::Reflect(FieldTable<CompositeCollider>& t) {
    t.FIELD(isTrigger)
        .FIELD(offset)
        .FIELD(sharedMaterial)
        .FIELD(density)
        .FIELD(offsetDistance)
        .FIELD(vertexDistance)
        .FIELD(edgeRadius)
        .FIELD(outlines);
}

namespace {

// Shoelace formula: positive for counter-clockwise corners, negative for clockwise, 0 for an empty
// list. The unit square from (0, 0) sums to 2 and gives 1.
float SignedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        Vec2 u = p[i], v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a * 0.5f;
}

// Positive when b points to the left of a, negative when to the right, 0 when they are parallel.
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

std::vector<std::vector<Vec2>> TilePolygons(const TileLayerData& layer) {
    std::vector<std::vector<Vec2>> out;
    for (size_t i = 0; i < layer.cells.size(); ++i) {
        int idx = layer.cells[i];
        // An index outside the tile list, negative ones included, counts as an empty cell.
        if (idx < 0 || idx >= int(layer.tiles.size())) continue;
        const TileRef& tile = layer.tiles[size_t(idx)];
        // Cells are stored row by row from the top, while y grows upwards. In a layer 10 wide and
        // 5 high, cell 23 is column 3 of row 2, so its corner is x = 3, y = 5 - 1 - 2 = 2.
        float x = float(int(i) % layer.width), y = float(layer.height - 1 - int(i) / layer.width);
        if (!tile.hasCustomShapes) {
            out.push_back({{x, y}, {x + 1, y}, {x + 1, y + 1}, {x, y + 1}});
            continue;
        }
        // A tile whose collision editor holds no shapes (decoration) adds nothing.
        for (const auto& shape : tile.shapes) {
            std::vector<Vec2> poly;
            for (Vec2 p : shape) poly.push_back({x + p.x, y + p.y});
            if (SignedArea(poly) < 0) std::reverse(poly.begin(), poly.end());
            if (poly.size() >= 3) out.push_back(std::move(poly));
        }
    }
    return out;
}

std::vector<std::vector<Vec2>> MergeOutlines(const std::vector<std::vector<Vec2>>& polygons, float weld) {
    // A weld of 1e-5 or less, zero included, is replaced by 1e-4, which also keeps the divisions
    // by q valid.
    const double q = weld > 1e-5f ? weld : 1e-4;
    // Points that round to the same grid cell are one vertex.
    std::map<std::pair<long long, long long>, int> ids;
    std::vector<Vec2> verts;
    auto vertex = [&](Vec2 p) {
        std::pair<long long, long long> key{std::llround(p.x / q), std::llround(p.y / q)};
        auto [it, fresh] = ids.try_emplace(key, int(verts.size()));
        // The first point seen in a grid cell gives the position for every later point that falls
        // there.
        if (fresh) verts.push_back(p);
        return it->second;
    };
    std::vector<std::pair<int, int>> edges;
    for (const auto& poly : polygons) {
        std::vector<Vec2> p = poly;
        if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
        for (size_t i = 0; i < p.size(); ++i) {
            int u = vertex(p[i]), v = vertex(p[(i + 1) % p.size()]);
            // A side whose ends weld together is dropped; this also keeps the division by len2
            // below away from zero.
            if (u != v) edges.push_back({u, v});
        }
    }
    // Split edges where another polygon's corner lies on them (a half tile beside a full
    // one), so that shared stretches cancel exactly.
    std::unordered_map<long long, std::vector<int>> buckets;
    // Distant cells may share a key. That only adds candidates, because every vertex found is
    // still tested against the edge itself.
    auto bucketKey = [](long long bx, long long by) { return bx * 1000003LL + by; };
    for (int i = 0; i < int(verts.size()); ++i)
        buckets[bucketKey(std::llround(std::floor(verts[size_t(i)].x)), std::llround(std::floor(verts[size_t(i)].y)))].push_back(i);
    std::vector<std::pair<int, int>> split;
    for (auto [u, v] : edges) {
        Vec2 a = verts[size_t(u)], b = verts[size_t(v)], d = b - a;
        float len2 = d.SqrLength();
        std::vector<std::pair<float, int>> on;
        // The range is widened by q so that a vertex lying just across a cell border is still
        // found.
        long long x0 = std::llround(std::floor(std::min(a.x, b.x) - q)), x1 = std::llround(std::floor(std::max(a.x, b.x) + q));
        long long y0 = std::llround(std::floor(std::min(a.y, b.y) - q)), y1 = std::llround(std::floor(std::max(a.y, b.y) + q));
        for (long long bx = x0; bx <= x1; ++bx)
            for (long long by = y0; by <= y1; ++by) {
                auto it = buckets.find(bucketKey(bx, by));
                if (it == buckets.end()) continue;
                for (int w : it->second) {
                    if (w == u || w == v) continue;
                    Vec2 p = verts[size_t(w)];
                    // t is the position along the edge, 0 at u and 1 at v; the next tests drop
                    // vertices at the ends and those further than q from the line. For an edge (1,
                    // 0) to (1, 1) and a half tile's corner (1, 0.5), t is 0.5 and the distance 0,
                    // so the edge splits there and its lower half can cancel.
                    float t = Vec2::Dot(p - a, d) / len2;
                    if (t <= 1e-4f || t >= 1 - 1e-4f) continue;
                    if (std::fabs(Cross(d, p - a)) / std::sqrt(len2) > q) continue;
                    on.push_back({t, w});
                }
            }
        // Sorting by t puts the pieces in order along the edge and repeated finds next to each
        // other, where the check against from skips them.
        std::sort(on.begin(), on.end());
        int from = u;
        for (auto& [t, w] : on) {
            if (w != from) split.push_back({from, w});
            from = w;
        }
        if (from != v) split.push_back({from, v});
    }
    // Edges shared by two solids run both ways: they are inside the ground.
    std::map<std::pair<int, int>, int> count;
    for (auto e : split) ++count[e];
    std::multimap<int, int> out;  // start vertex -> end vertex
    for (auto& [e, n] : count) {
        auto back = count.find({e.second, e.first});
        // For tiles side by side, one runs (1, 0) to (1, 1) and the other (1, 1) to (1, 0), so 1 -
        // 1 leaves neither. A negative result adds nothing.
        int remaining = n - (back != count.end() ? back->second : 0);
        for (int k = 0; k < remaining; ++k) out.insert({e.first, e.second});
    }
    // Walk the leftover edges into loops; where two solids touch at a corner, keep
    // turning left so each loop stays around its own solid.
    std::vector<std::vector<Vec2>> loops;
    while (!out.empty()) {
        auto first = out.begin();
        int start = first->first, cur = first->second;
        Vec2 dir = verts[size_t(cur)] - verts[size_t(start)];
        // Edges are erased as they are walked, so each is used once and the outer loop must end.
        out.erase(first);
        std::vector<int> loop{start};
        size_t guard = 0;
        while (cur != start && guard++ < split.size() + 1) {
            loop.push_back(cur);
            auto [lo, hi] = out.equal_range(cur);
            if (lo == hi) break;  // open chain (overlapping input): drop it
            auto best = lo;
            float bestTurn = -10;
            for (auto it = lo; it != hi; ++it) {
                Vec2 nd = verts[size_t(it->second)] - verts[size_t(cur)];
                // The turn lies between -pi and pi, so -10 loses to any candidate. Where tiles
                // touch only at (1, 1), a walk going up the lower-left tile's right side can go
                // left (+pi/2) or right (-pi/2); left stays on the same tile.
                float turn = std::atan2(Cross(dir, nd), Vec2::Dot(dir, nd));
                if (turn > bestTurn) bestTurn = turn, best = it;
            }
            int next = best->second;
            dir = verts[size_t(next)] - verts[size_t(cur)];
            out.erase(best);
            cur = next;
        }
        if (cur != start || loop.size() < 3) continue;
        std::vector<Vec2> pts;
        for (int id : loop) pts.push_back(verts[size_t(id)]);
        // With distance 0 this joins straight runs: the outline of three tiles in a row falls from
        // 8 points to 4.
        pts = SimplifyLoop(pts, 0);
        if (pts.size() >= 3) loops.push_back(std::move(pts));
    }
    return loops;
}

std::vector<Vec2> SimplifyLoop(const std::vector<Vec2>& loop, float minDistance) {
    std::vector<Vec2> p = loop;
    bool changed = true;
    // Removing a point gives its neighbours new directions, so passes repeat until one removes
    // nothing.
    while (changed && p.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
            size_t n = p.size();
            Vec2 prev = p[(i + n - 1) % n], cur = p[i], next = p[(i + 1) % n];
            Vec2 a = cur - prev, b = next - cur;
            bool close = a.Length() <= minDistance;
            // The tolerance scales with both lengths, so it limits the angle, not the distance.
            // The positive dot product keeps the tip of a spike that doubles straight back.
            bool straight = std::fabs(Cross(a, b)) <= 1e-6f * (a.Length() * b.Length() + 1e-12f) && Vec2::Dot(a, b) > 0;
            if (close || straight) {
                p.erase(p.begin() + long(i));
                changed = true;
                // At i = 0 this wraps round, and the loop's ++i brings it back to 0, so the point
                // that moved into the gap is tested too.
                --i;
            }
        }
    }
    if (p.size() < 3) return {};
    return p;
}

void CompositeCollider::SetTiles(const TileLayerData& layer) {
    outlines = MergeOutlines(TilePolygons(layer), 1e-4f);
    // The outlines were replaced without a setter, so the collider has to be marked here.
    ShapeChanged();
}

void CompositeCollider::BuildShapes(std::vector<ShapeDesc>& out) const {
    for (const auto& outline : outlines) {
        // The stored outlines keep their points, so lowering a distance later brings detail back.
        std::vector<Vec2> pts = SimplifyLoop(outline, std::max(vertexDistance, offsetDistance));
        if (pts.size() < 3) continue;
        ShapeDesc d;
        d.kind = ShapeDesc::Kind::Loop;
        for (Vec2 p : pts) d.points.push_back(p + offset);
        d.radius = std::max(0.0f, edgeRadius);
        out.push_back(std::move(d));
    }
}

uint64_t CompositeCollider::ShapeHash() const {
    float v[3] = {offsetDistance, vertexDistance, edgeRadius};
    uint64_t h = HashFloats(BaseHash(), v, 3);
    for (const auto& o : outlines) h = HashFloats(h, reinterpret_cast<const float*>(o.data()), o.size() * 2);
    return h;
}

}  // namespace eng
