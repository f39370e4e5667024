#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace eng {

ROLLIVAN_REGISTER(Toggle)
ROLLIVAN_REGISTER(ToggleGroup)

void ToggleGroup::Reflect(FieldTable<ToggleGroup>& t) { t.FIELD(allowSwitchOff); }

// Members are looked up when asked (clicks are rare), so a toggle given its group from
// code after it woke belongs to it as well.
std::vector<Toggle*> ToggleGroup::Members() const {
    std::vector<Toggle*> out;
    for (Toggle* t : FindObjectsOfType<Toggle>())
        if (t->group.get() == this && t->isActiveAndEnabled()) out.push_back(t);
    return out;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Members())
        if (t->isOn) out.push_back(t);
    return out;
}

void ToggleGroup::TurnedOn(Toggle* on) {
    std::vector<Ref<Toggle>> others;
    for (Toggle* t : Members())
        if (t != on && t->isOn) others.emplace_back(t);
    // Refs: the handlers of the toggles turned off may destroy things.
    for (auto& r : others)
        if (Toggle* t = r.get()) t->SetIsOn(false);
}

void ToggleGroup::SetAllTogglesOff() {
    if (!allowSwitchOff) return;
    std::vector<Ref<Toggle>> all;
    for (Toggle* t : Members()) all.emplace_back(t);
    for (auto& r : all)
        if (Toggle* t = r.get()) t->SetIsOn(false);
}

void Toggle::Reflect(FieldTable<Toggle>& t) {
    ReflectSelectable(t);
    t.FIELD(isOn).FIELD(graphic).FIELD(offGraphic)
        .FIELD(group);
    ReflectEvent(t, "onValueChanged", &Toggle::onValueChanged);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn = on;
    ShowMark();
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.InvokeFrom("toggle '" + (gameObject() ? gameObject()->name : std::string("?")) + "'", on);
    if (on)
        if (ToggleGroup* g = group.get()) g->TurnedOn(this);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable() || !isActiveAndEnabled()) return;
    // The chosen one of a group stays chosen until another is picked.
    if (isOn && group && !group->allowSwitchOff) return;
    SetIsOn(!isOn);
}

void Toggle::Start() {
    // Scenes may switch on more than one choice: the first one on wins.
    if (ToggleGroup* g = group.get(); g && isOn) {
        auto on = g->ActiveToggles();
        if (!on.empty() && on.front() != this) SetIsOnWithoutNotify(false);
    }
    ShowMark();
}

void Toggle::ShowMark() {
    if (Graphic* g = graphic.get()) g->fade = isOn ? 1.0f : 0.0f;
    if (Graphic* g = offGraphic.get()) g->fade = isOn ? 0.0f : 1.0f;
}

void Toggle::LateUpdate() {
    ShowMark();
    ApplyLook();
}

}  // namespace eng
