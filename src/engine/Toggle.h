// An on/off switch: a click flips isOn, shows `graphic` (the check mark) only while on,
// and `offGraphic` (if set, say a crossed-out icon) only while off, and runs
// onValueChanged with the new state. Setting isOn from code through SetIsOn
// notifies too; SetIsOnWithoutNotify does not.
#pragma once
#include "engine/Selectable.h"
#include "engine/UIEvent.h"

namespace eng {

class Toggle : public Selectable {
    ROLLIVAN_COMPONENT(Toggle)
public:
    static void Reflect(FieldTable<Toggle>& t);

    bool isOn = true;
    Ref<Graphic> graphic;     // shown while on
    Ref<Graphic> offGraphic;  // shown while off (optional)
    UIEvent<bool> onValueChanged;

    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(const PointerEvent& e) override;
    void Start() override { ShowMark(); }
    void LateUpdate() override;

private:
    void ShowMark();
};

}  // namespace eng
