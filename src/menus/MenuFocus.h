// Keyboard and gamepad play of a menu's widgets. The arrow keys (and the d-pad) move a
// focus between the widgets that a tap could reach now (the front-most panel's, on
// screen), to the nearest one in the pressed direction; Enter, Space or the gamepad's A
// presses the focused widget, as a tap would. Left and right change a focused slider
// by its step buttons (SliderButtons) or a tenth of its range. A focused layout-editor
// control is picked up by a press, nudged by the arrows, and put down by another press.
// Escape or the gamepad's B presses the first reachable button of BackButtons.
//
// FocusMark, a frame drawn around the focused widget, shows only while the player
// plays by keys; the first touch hides it again.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng { class Button; class RectTransform; class Selectable; }

class MenuFocus : public eng::Behaviour {
    ROLLIVAN_COMPONENT(MenuFocus)
public:
    eng::Ref<eng::RectTransform> FocusMark;
    std::vector<eng::Ref<eng::Button>> BackButtons;
    float markMargin = 18;     // canvas units around the widget
    float nudgeStep = 40;      // canvas units a carried control moves per arrow press
    eng::Color markColor{1, 0.86f, 0.2f, 1};
    eng::Color carryColor{0.35f, 1, 0.45f, 1};

    static void Reflect(eng::FieldTable<MenuFocus>& t);
    void Update() override;
    void LateUpdate() override;

    eng::Selectable* focused() const { return focused_.get(); }
    bool carrying() const { return carrying_; }

    // The widgets a tap could reach now, in scene order.
    std::vector<eng::Selectable*> Reachable() const;
    // The nearest of `candidates` from `from` in direction `dir` (screen space, y up), or null.
    static eng::Selectable* Nearest(const eng::Selectable* from, eng::Vec2 dir,
                                    const std::vector<eng::Selectable*>& candidates);

private:
    void Move(eng::Vec2 dir);
    void Press();
    void Back();
    void PlaceMark();
    eng::Ref<eng::Selectable> focused_;
    bool carrying_ = false;
};
