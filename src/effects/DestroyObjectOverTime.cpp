/*
 * Takes each frame's time off lifetime and asks once for destruction; removing_ blocks a second
 * request if Update runs again.
 */
#include "effects/DestroyObjectOverTime.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

ROLLIVAN_REGISTER(DestroyObjectOverTime)

void DestroyObjectOverTime::Reflect(eng::FieldTable<DestroyObjectOverTime>& t) { t.FIELD(lifetime); }

void DestroyObjectOverTime::Update() {
    lifetime -= eng::Time::deltaTime();
    if (lifetime < 0 && !removing_) {
        removing_ = true;
        eng::Destroy(gameObject());
    }
}
