#include "flow/HudControlLayout.h"

#include <algorithm>
#include <cmath>

#include "core/ControlPlaces.h"
#include "core/StoreKeys.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Store.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

ROLLIVAN_REGISTER(HudControlLayout)

namespace {

using KeyOf = std::string (*)(int);

// A stored place counts only whole (both coordinates) and finite, and it is kept on the
// canvas: a damaged save (or a window narrower than the editor's) can never put a
// control out of the player's reach.
void PlaceControls(const std::vector<eng::Ref<eng::RectTransform>>& controls, KeyOf xKey, KeyOf yKey) {
    eng::Store& s = eng::Store::Get();
    for (size_t i = 0; i < controls.size(); ++i) {
        int n = int(i);
        if (!controls[i] || !s.HasKey(xKey(n)) || !s.HasKey(yKey(n))) continue;
        eng::Vec2 p{s.GetFloat(xKey(n)), s.GetFloat(yKey(n))};
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        if (eng::Canvas* canvas = controls[i]->canvas()) {
            eng::Vec2 half = canvas->size() * 0.5f;
            p = {std::clamp(p.x, -half.x, half.x), std::clamp(p.y, -half.y, half.y)};
        }
        controls::SetCanvasPosition(*controls[i], p);
    }
}

}  // namespace

void HudControlLayout::Reflect(eng::FieldTable<HudControlLayout>& t) {
    t.FIELD(ButtonLayout).FIELD(JoystickLayout).FIELD(ButtonControls).FIELD(JoystickControls);
}

void HudControlLayout::Start() {
    bool joystick = eng::Store::Get().GetInt(keys::Butoncontrol) == 2;  // absent: the buttons
    if (ButtonLayout) ButtonLayout->SetActive(!joystick);
    if (JoystickLayout) JoystickLayout->SetActive(joystick);
    PlaceControls(ButtonControls, keys::Buton2x, keys::Buton2y);
    PlaceControls(JoystickControls, keys::Buton1x, keys::Buton1y);
}
