/*
 * Turns key presses into the taps a menu expects. Update reads the arrow, press and cancel keys
 * and passes them to Move, Press and Back, which share two pieces of state: the focused widget and
 * whether it is being carried. Reachability is worked out afresh for each action, so a focus
 * hidden by a newly opened panel is not acted on. LateUpdate then draws the frame around whatever
 * the input left focused.
 */
#include "menus/MenuFocus.h"

#include <cmath>

#include "core/ControlPlaces.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/DraggableControl.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UISystem.h"
#include "menus/SliderButtons.h"

ROLLIVAN_REGISTER(MenuFocus)

using eng::Input;
namespace KeyCode = eng::KeyCode;
using eng::Selectable;
using eng::Vec2;

namespace {

// The middle of a widget in screen pixels (y down).
bool ScreenCentre(const Selectable* s, Vec2& out) {
    auto* rt = s->GetComponent<eng::RectTransform>();
    if (!rt) return false;
    Vec2 c[4];
    rt->GetScreenCorners(c);
    // Corners 0 and 2 are taken as opposite ones, whose mean is the middle even when the widget is
    // rotated.
    out = (c[0] + c[2]) * 0.5f;
    return true;
}

// A tap at the widget's middle would reach it: it is on screen, in front, not shrunk away.
bool Reachable(const Selectable* s) {
    if (!s->isActiveAndEnabled() || !s->IsInteractable()) return false;
    Vec2 c;
    if (!ScreenCentre(s, c)) return false;
    Vec2 screen = eng::UISystem::Get().screenSize();
    if (c.x < 0 || c.y < 0 || c.x > screen.x || c.y > screen.y) return false;
    eng::SceneObject* hit = eng::UISystem::Get().Raycast(c).object;
    // The ray may stop at a child, such as a button's label, which still counts as the widget;
    // anything else in front means it is covered.
    return hit && (hit == s->gameObject() || hit->transform().IsChildOf(&s->gameObject()->transform()));
}

}  // namespace

void MenuFocus::Reflect(eng::FieldTable<MenuFocus>& t) {
    t.FIELD(FocusMark).FIELD(BackButtons).FIELD(markMargin).FIELD(nudgeStep).FIELD(markColor).FIELD(carryColor);
}

std::vector<Selectable*> MenuFocus::Reachable() const {
    std::vector<Selectable*> out;
    for (Selectable* s : eng::FindObjectsOfType<Selectable>())
        if (::Reachable(s)) out.push_back(s);
    return out;
}

Selectable* MenuFocus::Nearest(const Selectable* from, Vec2 dir, const std::vector<Selectable*>& candidates) {
    Vec2 f;
    if (!from || !ScreenCentre(from, f)) return nullptr;
    Selectable* best = nullptr;
    float bestScore = 0;
    for (Selectable* c : candidates) {
        Vec2 p;
        if (c == from || !ScreenCentre(c, p)) continue;
        Vec2 d = p - f;
        float along = d.x * dir.x + d.y * dir.y;
        // Also drops widgets level with this one or at most a pixel ahead, so pressing right
        // cannot pick the one directly above.
        if (along <= 1) continue;  // not in that direction
        float across = std::fabs(d.x * dir.y - d.y * dir.x);
        // A widget straight ahead beats a nearer one far off to the side.
        float score = along + 2 * across;
        // Pressing right, a widget 100 ahead scores 100, while one 60 ahead and 40 to the side
        // scores 60 + 2 * 40 = 140, so the first wins. On a tie the earlier candidate stays.
        if (!best || score < bestScore) {
            best = c;
            bestScore = score;
        }
    }
    return best;
}

void MenuFocus::Update() {
    // Screen directions, y down: up is -y.
    struct Arrow { int key; Vec2 dir; };
    static const Arrow kArrows[] = {{KeyCode::UpArrow, {0, -1}}, {KeyCode::DownArrow, {0, 1}},
                                    {KeyCode::LeftArrow, {-1, 0}}, {KeyCode::RightArrow, {1, 0}}};
    for (const Arrow& a : kArrows)
        if (Input::GetKeyDown(a.key)) Move(a.dir);
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space)) Press();
    if (Input::GetButtonDown("Cancel")) Back();
}

void MenuFocus::Move(Vec2 dir) {
    Selectable* now = focused_.get();
    // A focus that has been hidden or covered counts as none; the carry is then dropped too, so
    // the new focus does not start picked up.
    if (now && !::Reachable(now)) now = nullptr;
    if (!now) {
        carrying_ = false;
        std::vector<Selectable*> all = Reachable();
        focused_ = all.empty() ? nullptr : all.front();
        return;  // the first press only shows where the focus is
    }
    if (carrying_) {
        // Arrow directions have y down while MoveBy is given y up, so y changes sign: Up moves the
        // control by (0, 40) at the default step.
        if (auto* control = dynamic_cast<eng::DraggableControl*>(now)) control->MoveBy({dir.x * nudgeStep, -dir.y * nudgeStep});
        return;
    }
    if (auto* slider = dynamic_cast<eng::Slider*>(now); slider && dir.y == 0) {
        if (auto* steps = slider->GetComponent<SliderButtons>()) {
            dir.x > 0 ? steps->Increase() : steps->Decrease();
        } else {
            // A slider from 0 to 50 moves by 5 per press.
            slider->setValue(slider->value + dir.x * (slider->maxValue - slider->minValue) / 10);
        }
        return;
    }
    if (Selectable* next = Nearest(now, dir, Reachable())) focused_ = next;
}

void MenuFocus::Press() {
    Selectable* now = focused_.get();
    if (!now || !::Reachable(now)) return;
    if (dynamic_cast<eng::DraggableControl*>(now)) {
        carrying_ = !carrying_;
        return;
    }
    if (now->pointerEvents() & eng::PointerHandler::Click) now->OnPointerClick(eng::PointerEvent{});
}

void MenuFocus::Back() {
    // While carrying, cancel only puts the control down where it is; a back button takes a second
    // press.
    if (carrying_) {
        carrying_ = false;
        return;
    }
    for (const auto& b : BackButtons)
        if (b && ::Reachable(b.get())) {
            b->Press();
            return;
        }
}

void MenuFocus::LateUpdate() { PlaceMark(); }

// The mark frames the focused widget; it shows only while the player plays by keys.
void MenuFocus::PlaceMark() {
    if (!FocusMark) return;
    Selectable* now = focused_.get();
    bool show = now && Input::keysInUse() && now->isActiveAndEnabled();
    if (FocusMark->gameObject()->activeSelf() != show) FocusMark->gameObject()->SetActive(show);
    if (!show) return;
    auto* rt = now->GetComponent<eng::RectTransform>();
    if (!rt) return;
    eng::UIRect r = rt->rect();
    eng::Affine2 m = rt->LocalToCanvas();
    Vec2 lo = m.Apply(r.min), hi = m.Apply(r.max());
    controls::SetCanvasPosition(*FocusMark, (lo + hi) * 0.5f);
    // The absolute value keeps the size positive when a flipped scale swaps the corners. A 200 by
    // 80 widget with margin 18 gets a 236 by 116 frame.
    FocusMark->sizeDelta = {std::fabs(hi.x - lo.x) + 2 * markMargin, std::fabs(hi.y - lo.y) + 2 * markMargin};
    if (auto* img = FocusMark->GetComponent<eng::Image>()) img->color = carrying_ ? carryColor : markColor;
}
