#pragma once
#include "engine/physics/Collider.h"

namespace eng {

class CircleCollider : public Collider {
    ROLLIVAN_COMPONENT(CircleCollider)
public:
    static void Reflect(FieldTable<CircleCollider>& t);
    float radius = 0.5f;  // scaled by the larger of the object's x and y scale

    void setRadius(float r) { Set(radius, r); }

    void BuildShapes(std::vector<ShapeDesc>& out) const override;
    uint64_t ShapeHash() const override;
};

}  // namespace eng
