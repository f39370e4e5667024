/*
 * Draws a number on waking and activates the rain object only on a 3.
 */
#include "effects/RainEffect.h"

#include "engine/core/Random.h"

ROLLIVAN_REGISTER(RainEffect)

void RainEffect::Reflect(eng::FieldTable<RainEffect>& t) { t.FIELD(RainEffectObj).FIELD(value); }

void RainEffect::Awake() {
    value = eng::Random::Range(0, 5);
    if (value == 3 && RainEffectObj) RainEffectObj->SetActive(true);
}
