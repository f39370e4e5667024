/*
 * Tracks whether the widget is held down and turns that into a tint or a scale. The handlers only
 * change pressed_ and then call ApplyLook, which works out the whole look afresh, so repeated
 * calls are harmless and a change of interactable shows at the next late update.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/core/SceneObject.h"

namespace eng {

// The press state and rest scale are left at their defaults, so a copy starts unpressed.
Selectable::Selectable(const Selectable& o)
    : Behaviour(o), PointerHandler(o), interactable(o.interactable), transition(o.transition),
      targetGraphic(o.targetGraphic), normalColor(o.normalColor), pressedColor(o.pressedColor),
      disabledColor(o.disabledColor), pressedScale(o.pressedScale) {}

bool Selectable::IsInteractable() const {
    return interactable && gameObject() && gameObject()->activeInHierarchy() && CanvasGroup::InteractableOf(gameObject());
}

Graphic* Selectable::graphic() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnPointerDown(const PointerEvent&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ApplyLook();
}

void Selectable::OnPointerUp(const PointerEvent&) {
    pressed_ = false;
    ApplyLook();
}

// A release may not arrive after disabling, so the press ends here and the scale is restored at
// once.
void Selectable::OnDisable() {
    pressed_ = false;
    ApplyLook();
}

void Selectable::ApplyLook() {
    bool on = IsInteractable();
    bool down = pressed_ && on && isActiveAndEnabled();
    Graphic* g = graphic();
    if (transition == SelectableTransition::ColorTint && g)
        g->tint = !on ? disabledColor : down ? pressedColor : normalColor;
    else if (g)
        g->tint = Color::White();
    if (transition != SelectableTransition::Scale || !gameObject()) return;
    Transform& t = gameObject()->transform();
    // scaled_ lets the shrink happen once per press: a scale of 1 becomes 0.9 and stays there,
    // instead of 0.81 on the next update.
    if (down && !scaled_) {
        // Pressed buttons shrink from whatever scale they have (tweens may have set it).
        restScale_ = t.localScale();
        t.setLocalScale(restScale_ * pressedScale);
        scaled_ = true;
    } else if (!down && scaled_) {
        t.setLocalScale(restScale_);
        scaled_ = false;
    }
}

}  // namespace eng
