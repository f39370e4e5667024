// Shows the on-screen control layout the player chose in the settings: the arrow
// buttons, or the joystick ("Butoncontrol" 2). Each control then stands where the
// player left it in the settings' layout editor: the stored canvas positions
// "Buton2x<i>"/"Buton2y<i>" place ButtonControls[i], "Buton1x<i>"/"Buton1y<i>"
// JoystickControls[i]; a control with no stored place keeps the scene's.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng { class RectTransform; }

class HudControlLayout : public eng::Behaviour {
    ROLLIVAN_COMPONENT(HudControlLayout)
public:
    eng::Ref<eng::SceneObject> ButtonLayout;
    eng::Ref<eng::SceneObject> JoystickLayout;
    std::vector<eng::Ref<eng::RectTransform>> ButtonControls;
    std::vector<eng::Ref<eng::RectTransform>> JoystickControls;
    static void Reflect(eng::FieldTable<HudControlLayout>& t);
    void Start() override;
};
