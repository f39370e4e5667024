// A platform without motion of its own (or moved by something else) that carries riders.
#pragma once
#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

class PlatformPos : public eng::Behaviour {
    ROLLIVAN_COMPONENT(PlatformPos)
public:
    void OnCollisionEnter2D(const eng::Collision& c) override;
    void OnCollisionExit2D(const eng::Collision& c) override;
};
