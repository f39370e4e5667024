#pragma once
#include "engine/physics/Collider.h"

namespace eng {

class BoxCollider : public Collider {
    ROLLIVAN_COMPONENT(BoxCollider)
public:
    static void Reflect(FieldTable<BoxCollider>& t);
    Vec2 size{1, 1};
    float edgeRadius = 0;  // rounds the corners; the box grows by this much on each side

    void setSize(Vec2 s) { Set(size, s); }
    void setEdgeRadius(float r) { Set(edgeRadius, r); }

    void BuildShapes(std::vector<ShapeDesc>& out) const override;
    uint64_t ShapeHash() const override;
};

}  // namespace eng
