// A bridge plank whose hinge lets go when the ball touches it; it never holds again.
#pragma once
#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

class BridgeTrap : public eng::Behaviour {
    ROLLIVAN_COMPONENT(BridgeTrap)
public:
    void OnCollisionEnter2D(const eng::Collision& c) override;
};
