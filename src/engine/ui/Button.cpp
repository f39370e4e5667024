/*
 * Pointer clicks and calls from code both go through Press, which runs onClick just when the
 * button is interactable, active and enabled.
 */
#include "engine/ui/Button.h"

#include "engine/core/SceneObject.h"

namespace eng {

ROLLIVAN_REGISTER(Button)

void Button::Reflect(FieldTable<Button>& t) {
    ReflectSelectable(t);
    ReflectEvent(t, "onClick", &Button::onClick);
}

void Button::OnPointerClick(const PointerEvent&) { Press(); }

void Button::Press() {
    if (!IsInteractable() || !isActiveAndEnabled()) return;
    onClick.InvokeFrom("button '" + gameObject()->name + "'");
}

}  // namespace eng
