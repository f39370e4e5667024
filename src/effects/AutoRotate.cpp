/*
 * Turns its object by speed times the frame time, so the spin rate does not depend on the frame
 * rate.
 */
#include "effects/AutoRotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

ROLLIVAN_REGISTER(AutoRotate)

void AutoRotate::Reflect(eng::FieldTable<AutoRotate>& t) { t.FIELD(speed).FIELD(angle); }

void AutoRotate::Update() {
    transform()->setLocalRotation(transform()->localRotation() + speed * eng::Time::deltaTime());
}
