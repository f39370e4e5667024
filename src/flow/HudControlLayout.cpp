#include "flow/HudControlLayout.h"

#include "core/StoreKeys.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Store.h"

ROLLIVAN_REGISTER(HudControlLayout)

void HudControlLayout::Reflect(eng::FieldTable<HudControlLayout>& t) {
    t.FIELD(ButtonLayout).FIELD(JoystickLayout);
}

void HudControlLayout::Start() {
    bool joystick = eng::Store::Get().GetInt(keys::Butoncontrol) == 2;  // absent: the buttons
    if (ButtonLayout) ButtonLayout->SetActive(!joystick);
    if (JoystickLayout) JoystickLayout->SetActive(joystick);
}
