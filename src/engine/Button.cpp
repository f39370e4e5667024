/*
 * Turns pointer clicks and direct calls to Press into the onClick event, dropping both while the
 * button is not interactable or not active and enabled.
 */
#include "engine/Button.h"

#include "engine/SceneObject.h"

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
