/*
 * Keeps a boolean and the two graphics that show it in step. A click goes through SetIsOn, which
 * stores the state, sets the fades and only then raises onValueChanged.
 */
#include "engine/Toggle.h"

#include "engine/Graphic.h"
#include "engine/SceneObject.h"

namespace eng {

ROLLIVAN_REGISTER(Toggle)

void Toggle::Reflect(FieldTable<Toggle>& t) {
    ReflectSelectable(t);
    t.field("isOn", &Toggle::isOn).field("graphic", &Toggle::graphic).field("offGraphic", &Toggle::offGraphic);
    ReflectEvent(t, "onValueChanged", &Toggle::onValueChanged);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn = on;
    ShowMark();
}

void Toggle::SetIsOn(bool on) {
    // Setting the current value again raises no event, so a handler that sets the same state does
    // not loop.
    if (on == isOn) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.InvokeFrom("toggle '" + (gameObject() ? gameObject()->name : std::string("?")) + "'", on);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable() || !isActiveAndEnabled()) return;
    SetIsOn(!isOn);
}

void Toggle::ShowMark() {
    if (Graphic* g = graphic.get()) g->fade = isOn ? 1.0f : 0.0f;
    if (Graphic* g = offGraphic.get()) g->fade = isOn ? 0.0f : 1.0f;
}

void Toggle::LateUpdate() {
    // Repeated here so that a direct write to the public isOn still reaches the graphics, though
    // without an event.
    ShowMark();
    ApplyLook();
}

}  // namespace eng
