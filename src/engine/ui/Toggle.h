// An on/off switch: a click flips isOn, shows `graphic` (the check mark) only while on,
// and `offGraphic` (if set, say a crossed-out icon) only while off, and runs
// onValueChanged with the new state. Setting isOn from code through SetIsOn
// notifies too; SetIsOnWithoutNotify does not.
//
// Toggles that name the same `group` are choices: turning one on turns the others off,
// and (unless the group's allowSwitchOff) a click on the one that is on leaves it on.
#pragma once
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace eng {

class Toggle;

class ToggleGroup : public Behaviour {
    ROLLIVAN_COMPONENT(ToggleGroup)
public:
    static void Reflect(FieldTable<ToggleGroup>& t);
    bool allowSwitchOff = false;

    // The enabled toggles of the group that are on.
    std::vector<Toggle*> ActiveToggles() const;
    // Turns every toggle of the group off (notifying), when allowSwitchOff.
    void SetAllTogglesOff();

    // The active, enabled toggles that name this group, in scene order.
    std::vector<Toggle*> Members() const;
    // A member turned on: the others turn off.
    void TurnedOn(Toggle* t);
};

class Toggle : public Selectable {
    ROLLIVAN_COMPONENT(Toggle)
public:
    static void Reflect(FieldTable<Toggle>& t);

    bool isOn = true;
    Ref<Graphic> graphic;     // shown while on
    Ref<Graphic> offGraphic;  // shown while off (optional)
    Ref<ToggleGroup> group;   // one choice among several (optional)
    UIEvent<bool> onValueChanged;

    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(const PointerEvent& e) override;
    void Start() override;
    void LateUpdate() override;

private:
    void ShowMark();
};

}  // namespace eng
