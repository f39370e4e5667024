// A pressable button: a press and release on it (mouse or touch) runs onClick, unless the
// button is not interactable. onClick holds calls bound in data by object path and
// method name, and code listeners:
//
//   {"type": "Button", "fields": {"onClick": [{"target": {"ref": "Canvas/Menu"}, "method": "PlayButton"}]}}
//   button->onClick.AddListener([] { ... });
#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace eng {

class Button : public Selectable {
    ROLLIVAN_COMPONENT(Button)
public:
    static void Reflect(FieldTable<Button>& t);

    UIEvent<> onClick;

    unsigned pointerEvents() const override { return Down | Up | Click; }
    void OnPointerClick(const PointerEvent& e) override;
    // Clicks the button from code (same rule as a pointer: nothing when not interactable).
    void Press();
};

}  // namespace eng
