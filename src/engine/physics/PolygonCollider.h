// A closed outline; concave outlines are split into convex pieces.
#pragma once
#include "engine/physics/Collider.h"

namespace eng {

class PolygonCollider : public Collider {
    ROLLIVAN_COMPONENT(PolygonCollider)
public:
    static void Reflect(FieldTable<PolygonCollider>& t);
    std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

    void setPoints(const std::vector<Vec2>& p) { Set(points, p); }

    void BuildShapes(std::vector<ShapeDesc>& out) const override;
    uint64_t ShapeHash() const override;
};

// Splits a simple polygon (either winding) into convex counter-clockwise pieces of at
// most 8 corners. Degenerate input gives no pieces.
std::vector<std::vector<Vec2>> ConvexPieces(const std::vector<Vec2>& polygon);

}  // namespace eng
