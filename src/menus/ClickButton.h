// A button's press animation: on each click the root's animator jumps straight into its
// "ButtonPressed" state.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng { class Button; }

class ClickButton : public eng::Behaviour {
    ROLLIVAN_COMPONENT(ClickButton)
public:
    eng::Ref<eng::SceneObject> buttonRoot;

    static void Reflect(eng::FieldTable<ClickButton>& t);
    void Start() override;
    void Pressed();
};
