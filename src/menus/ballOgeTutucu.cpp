/*
 * Exposes a shop row's fields to reflection and keeps the shared `ballOge` pointer on the row that
 * started last.
 */
#include "menus/ballOgeTutucu.h"

#include "engine/core/SceneObject.h"

#include "engine/ui/Text.h"

ROLLIVAN_REGISTER(ballOgeTutucu)

void ballOgeTutucu::Reflect(eng::FieldTable<ballOgeTutucu>& t) {
    t.FIELD(ogeID)
        .FIELD(ogeismi)
        .FIELD(ogeprice)
        .FIELD(unlocklvltxt)
        .FIELD(ballTransformPosition)
        .FIELD(ballTransformParent)
        .FIELD(selectBallIcon)
        .FIELD(buybuton)
        .FIELD(adsgetbutton)
        .FIELD(unlocklevelbutton);
}

void ballOgeTutucu::Start() { ballOge = this; }

void ballOgeTutucu::OnDestroy() {
    // An older row must not clear the pointer once a newer row has taken it over.
    if (ballOge == this) ballOge = nullptr;
}
