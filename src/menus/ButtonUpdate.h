// Shows the store button of this platform's store and hides the other one.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class ButtonUpdate : public eng::Behaviour {
    ROLLIVAN_COMPONENT(ButtonUpdate)
public:
    eng::Ref<eng::SceneObject> IOSButton;
    eng::Ref<eng::SceneObject> PLAYButton;

    static void Reflect(eng::FieldTable<ButtonUpdate>& t);
    void Start() override;
};
