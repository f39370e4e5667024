/*
 * Cuts an outline into convex counter-clockwise pieces. ConvexPieces drops repeated corners,
 * rejects outlines with almost no area and reverses clockwise ones; a convex outline of up to 8
 * corners then comes back whole, and others are clipped into triangles. IsConvex and InTriangle
 * only work on counter-clockwise corners, so the reversal must come first.
 */
#include "engine/physics/PolygonCollider.h"

#include <cmath>

namespace eng {

namespace {

// Positive when o, a, b turn counter-clockwise: (0,0), (1,0), (0,1) gives 1, and swapping the last
// two gives -1.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

float SignedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        Vec2 u = p[i], v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a * 0.5f;
}

bool IsConvex(const std::vector<Vec2>& p) {
    for (size_t i = 0; i < p.size(); ++i)
        if (Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < -1e-7f) return false;
    return true;
}

// Points on an edge count as inside, so a corner that merely touches a candidate ear blocks it.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

std::vector<std::vector<Vec2>> ConvexPieces(const std::vector<Vec2>& polygon) {
    std::vector<Vec2> p;
    for (Vec2 v : polygon)
        if (p.empty() || (v - p.back()).SqrLength() > 1e-10f) p.push_back(v);
    while (p.size() > 1 && (p.back() - p.front()).SqrLength() <= 1e-10f) p.pop_back();
    if (p.size() < 3) return {};
    float area = SignedArea(p);
    if (std::fabs(area) < 1e-6f) return {};
    if (area < 0) std::reverse(p.begin(), p.end());
    if (p.size() <= 8 && IsConvex(p)) return {p};

    // Ear clipping into triangles.
    std::vector<std::vector<Vec2>> out;
    std::vector<Vec2> rest = p;
    size_t guard = 0;
    // Each clip removes one corner, so 5 corners take two clips and leave the last triangle for
    // the check after the loop.
    while (rest.size() > 3 && guard++ < 10000) {
        bool clipped = false;
        for (size_t i = 0; i < rest.size(); ++i) {
            size_t n = rest.size();
            Vec2 a = rest[(i + n - 1) % n], b = rest[i], c = rest[(i + 1) % n];
            if (Cross(a, b, c) <= 1e-9f) continue;  // reflex or flat corner
            bool empty = true;
            for (size_t k = 0; k < n && empty; ++k) {
                // The ear's own corners lie on its boundary and would count as inside.
                if (k == i || k == (i + n - 1) % n || k == (i + 1) % n) continue;
                if (InTriangle(rest[k], a, b, c)) empty = false;
            }
            if (!empty) continue;
            out.push_back({a, b, c});
            // Dropping b makes the edge from a to c part of the remaining outline.
            rest.erase(rest.begin() + long(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // self-intersecting outline: keep what was clipped
    }
    if (rest.size() == 3 && std::fabs(SignedArea(rest)) > 1e-7f) out.push_back(rest);
    return out;
}

}  // namespace eng
