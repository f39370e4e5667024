// Keeps a lever arm thrown. The arm swings on a hinge from its rest pose (near one limit)
// to the far limit; a hard knock makes it rebound off that limit and swing all the way
// back, out of the area of the door or platform it works. Once the arm has come within
// `latchWithin` degrees of the far limit, the hinge's other limit closes in behind it, so
// it rocks only inside the thrown end from then on, however fast or slow it was hit.
#pragma once
#include "engine/core/Component.h"

namespace eng { class HingeJoint; }

class LeverLatch : public eng::Behaviour {
    ROLLIVAN_COMPONENT(LeverLatch)
public:
    float latchWithin = 10;  // degrees from the far limit at which the arm stays
    bool isLatched = false;

    static void Reflect(eng::FieldTable<LeverLatch>& t);
    void FixedUpdate() override;

private:
    void Latch(eng::HingeJoint& hinge, float farLimit);
};
