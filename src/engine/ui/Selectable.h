// Base of the pressable widgets (Button, Toggle, Slider). It shows its state on a
// target graphic (the Image or Text on its object unless set): a colour tint multiplied
// into the graphic when drawn, or a scale of the object while pressed. A selectable is
// pressable when it and every CanvasGroup above it are interactable.
#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace eng {

enum class SelectableTransition { None, ColorTint, Scale };

class Selectable : public Behaviour, public PointerHandler {
public:
    template <class T>
    static void ReflectSelectable(FieldTable<T>& t) {
        t.FIELD(interactable)
            .FIELD(transition)
            .FIELD(targetGraphic)
            .FIELD(normalColor)
            .FIELD(pressedColor)
            .FIELD(disabledColor)
            .FIELD(pressedScale);
    }

    bool interactable = true;
    SelectableTransition transition = SelectableTransition::ColorTint;
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float pressedScale = 0.9f;

    // Own flag and every enclosing canvas group, on an active object.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    Graphic* graphic() const;

    unsigned pointerEvents() const override { return Down | Up | Click; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override { ApplyLook(); }
    // Shows the current state now (the frame loop does it each late update).
    void ApplyLook();

protected:
    Selectable() = default;
    Selectable(const Selectable& o);

private:
    bool pressed_ = false;
    bool scaled_ = false;
    Vec3 restScale_{1, 1, 1};
};

}  // namespace eng

ROLLIVAN_ENUM_NAMES(eng::SelectableTransition, "None", "ColorTint", "Scale")
