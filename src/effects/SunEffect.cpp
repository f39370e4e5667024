#include "effects/SunEffect.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"

ROLLIVAN_REGISTER(SunEffect)

void SunEffect::Reflect(eng::FieldTable<SunEffect>& t) { t.FIELD(TurnSpeed).FIELD(value).FIELD(position); }

void SunEffect::Start() {
    value = eng::Random::Range(0, 2);
    position = value == 1 ? eng::Random::Range(3.5f, 9.0f) : -eng::Random::Range(1.57f, 6.0f);
    transform()->setLocalPosition({position, eng::Random::Range(3.55f, 4.16f), 13});
}

// A step per frame, not per second: the game's update rate is fixed, so it turns alike everywhere.
void SunEffect::Update() { transform()->setLocalRotation(transform()->localRotation() + TurnSpeed); }
