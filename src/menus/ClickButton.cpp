/*
 * Start subscribes Pressed to the Button on its own object, and Pressed drives the Animator found
 * on buttonRoot.
 */
#include "menus/ClickButton.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

ROLLIVAN_REGISTER(ClickButton)

void ClickButton::Reflect(eng::FieldTable<ClickButton>& t) { t.FIELD(buttonRoot); }

void ClickButton::Start() {
    auto* button = GetComponent<eng::Button>();
    if (!button) return;
    // The button may outlive this component, so the listener tests a Ref instead of trusting a raw
    // this.
    eng::Ref<ClickButton> self(this);
    button->onClick.AddListener([self] {
        if (self) self->Pressed();
    });
}

void ClickButton::Pressed() {
    auto* animator = buttonRoot ? buttonRoot->GetComponent<eng::Animator>() : nullptr;
    if (!animator) return;
    animator->setEnabled(true);
    animator->CrossFade("ButtonPressed", 0);
}
