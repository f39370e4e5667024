/*
 * Start makes a fixed choice, IOSButton inactive and PLAYButton active, and skips whichever
 * reference is unset.
 */
#include "menus/ButtonUpdate.h"

#include "engine/core/SceneObject.h"

ROLLIVAN_REGISTER(ButtonUpdate)

void ButtonUpdate::Reflect(eng::FieldTable<ButtonUpdate>& t) { t.FIELD(IOSButton).FIELD(PLAYButton); }

void ButtonUpdate::Start() {
    if (IOSButton) IOSButton->SetActive(false);
    if (PLAYButton) PLAYButton->SetActive(true);
}
