/*
 * Schedules the removal of its object once, at start, with lifetime as the delay.
 */
#include "effects/DestroyAfterSeconds.h"

#include "engine/core/Scene.h"

ROLLIVAN_REGISTER(DestroyAfterSeconds)

void DestroyAfterSeconds::Reflect(eng::FieldTable<DestroyAfterSeconds>& t) {
    t.FIELD(lifetime);
}

void DestroyAfterSeconds::Start() { eng::Destroy(gameObject(), lifetime); }
