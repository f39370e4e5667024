#include "engine/input/OnScreenButton.h"

#include "engine/ui/Graphic.h"
#include "engine/core/SceneObject.h"

namespace eng {

ROLLIVAN_REGISTER(OnScreenButton)

void OnScreenButton::Reflect(FieldTable<OnScreenButton>& t) {
    t.FIELD(keyCode)
        .FIELD(buttonName)
        .FIELD(axis)
        .FIELD(axisValue);
}

// ---- shared by the on-screen controls ----

bool OnScreenControl::InvokeMethod(const std::string& name) {
    if (name != "ResetControls") return false;
    Input::ResetControls();
    return true;
}

void OnScreenControl::Update() { SetHidden(Input::keysInUse()); }

void OnScreenControl::OnDisable() {
    Release();
    SetHidden(false);
}

void OnScreenControl::SetHidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    if (hidden) {
        // Fade the graphics rather than deactivating them: the scene's own show/hide of
        // the control sets stays in charge, and a touch still lands here to bring them back.
        for (Graphic* g : gameObject()->GetComponentsInChildren<Graphic>(true)) {
            savedFades_[g] = g->fade;
            g->fade = 0;
        }
        return;
    }
    for (Graphic* g : gameObject()->GetComponentsInChildren<Graphic>(true)) {
        auto it = savedFades_.find(g);
        if (it != savedFades_.end()) g->fade = it->second;
    }
    savedFades_.clear();
}

// ---- the button ----

void OnScreenButton::OnPointerDown(const PointerEvent& e) {
    Input::SetKeysInUse(false);
    bool first = fingers_.empty();
    fingers_.insert(e.pointerId);
    if (first) Hold();
}

void OnScreenButton::OnPointerUp(const PointerEvent& e) {
    if (!fingers_.erase(e.pointerId)) return;  // a finger that was reset away
    if (fingers_.empty()) Release();
}

void OnScreenButton::Hold() {
    if (keyCode) Input::PressKey(this, keyCode);
    if (!buttonName.empty()) Input::PressButton(this, buttonName);
    if (axisValue != 0 && !axis.empty()) Input::SetAxis(this, axis, axisValue);
}

void OnScreenButton::Release() {
    fingers_.clear();
    Input::ReleaseAll(this);
}

}  // namespace eng
