// A peg on the reward wheel's rim. When the pointer touches it the wheel ticks and lights it;
// when the pointer leaves it goes dark again.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng { class Image; }

class PointCollider : public eng::Behaviour {
    ROLLIVAN_COMPONENT(PointCollider)
public:
    eng::Ref<eng::Image> pointSprite;  // the peg's own picture when not set in the scene

    static void Reflect(eng::FieldTable<PointCollider>& t);
    void Awake() override;
    void OnTriggerEnter2D(eng::Collider* other) override;
    void OnTriggerExit2D(eng::Collider* other) override;
};
