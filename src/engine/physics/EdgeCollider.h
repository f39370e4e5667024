// An open line of segments, solid from both sides.
#pragma once
#include "engine/physics/Collider.h"

namespace eng {

class EdgeCollider : public Collider {
    ROLLIVAN_COMPONENT(EdgeCollider)
public:
    static void Reflect(FieldTable<EdgeCollider>& t);
    std::vector<Vec2> points{{-0.5f, 0}, {0.5f, 0}};
    float edgeRadius = 0;

    void setPoints(const std::vector<Vec2>& p) { Set(points, p); }
    void setEdgeRadius(float r) { Set(edgeRadius, r); }

    void BuildShapes(std::vector<ShapeDesc>& out) const override;
    uint64_t ShapeHash() const override;
};

}  // namespace eng
