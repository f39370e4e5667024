// Shows the on-screen control layout the player chose in the settings: the arrow
// buttons, or the joystick ("Butoncontrol" 2).
#pragma once
#include "engine/core/Component.h"

class HudControlLayout : public eng::Behaviour {
    ROLLIVAN_COMPONENT(HudControlLayout)
public:
    eng::Ref<eng::SceneObject> ButtonLayout;
    eng::Ref<eng::SceneObject> JoystickLayout;
    static void Reflect(eng::FieldTable<HudControlLayout>& t);
    void Start() override;
};
