/*
 * Checks the hinge each physics step until the arm nears its far limit, then moves the other limit
 * once and stops checking.
 */
#include "objects/LeverLatch.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/HingeJoint.h"

ROLLIVAN_REGISTER(LeverLatch)

void LeverLatch::Reflect(eng::FieldTable<LeverLatch>& t) {
    t.FIELD(latchWithin).FIELD(isLatched);
}

void LeverLatch::FixedUpdate() {
    auto* hinge = GetComponent<eng::HingeJoint>();
    if (isLatched || !hinge || !hinge->useLimits || !hinge->isConnected()) return;
    // The rest pose is angle 0: the limit farther from it is where the arm is thrown to.
    float farLimit = std::fabs(hinge->lowerAngle) > std::fabs(hinge->upperAngle) ? hinge->lowerAngle : hinge->upperAngle;
    if (std::fabs(hinge->jointAngle() - farLimit) <= latchWithin) Latch(*hinge, farLimit);
}

void LeverLatch::Latch(eng::HingeJoint& hinge, float farLimit) {
    isLatched = true;
    // With a far limit of -60 and latchWithin 10, the upper limit becomes -50; with 60, the lower
    // one becomes 50.
    float stop = farLimit < 0 ? farLimit + latchWithin : farLimit - latchWithin;
    if (farLimit == hinge.lowerAngle) hinge.upperAngle = stop;
    else hinge.lowerAngle = stop;
}
