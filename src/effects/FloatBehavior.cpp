/*
 * Start records the resting height, and Update sets y to it plus a scaled sine of the game time,
 * so errors do not add up.
 */
#include "effects/FloatBehavior.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

ROLLIVAN_REGISTER(FloatBehavior)

void FloatBehavior::Reflect(eng::FieldTable<FloatBehavior>& t) { t.FIELD(originalY).FIELD(floatStrength); }

void FloatBehavior::Start() { originalY = transform()->position().y; }

void FloatBehavior::Update() {
    eng::Vec3 p = transform()->position();
    p.y = originalY + float(std::sin(eng::Time::time())) * floatStrength;
    transform()->setPosition(p);
}
