/*
 * Turns one finger's position over the stick into axis values in Input and moves the handle to
 * match. OnPointerDown claims the finger, OnDrag follows it and OnPointerUp lets go; other fingers
 * can't move the stick meanwhile. Presses and drags both pass through ValueAt, then SetValue.
 */
#include "engine/input/OnScreenJoystick.h"

#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/core/SceneObject.h"

namespace eng {

ROLLIVAN_REGISTER(OnScreenJoystick)

void OnScreenJoystick::Reflect(FieldTable<OnScreenJoystick>& t) {
    t.FIELD(movementRange)
        .FIELD(deadZone)
        .FIELD(horizontalOnly)
        .FIELD(handle);
}

Vec2 OnScreenJoystick::ValueAt(Vec2 screen) const {
    auto* rt = GetComponent<RectTransform>();
    if (!rt || movementRange <= 0) return {0, 0};
    Vec2 offset = (rt->ScreenToLocal(screen) - rt->rect().center()) / movementRange;
    // Dropping y before the length is taken keeps a diagonal drag at full strength: an offset of
    // (1, 1) gives 1 rather than about 0.71.
    if (horizontalOnly) offset.y = 0;
    float len = offset.Length();
    if (len > 1) offset = offset / len;
    if (len < deadZone) return {0, 0};
    return offset;
}

void OnScreenJoystick::SetValue(Vec2 v) {
    value_ = v;
    Input::SetAxis(this, "Horizontal", v.x);
    if (!horizontalOnly) Input::SetAxis(this, "Vertical", v.y);
    // The handle is a child anchored at the joystick's centre: it sits at the stick's offset.
    if (RectTransform* h = handle.get()) h->setAnchoredPosition(v * movementRange);
}

void OnScreenJoystick::OnPointerDown(const PointerEvent& e) {
    Input::SetKeysInUse(false);
    if (isHeld()) return;  // the first finger keeps the stick
    finger_ = e.pointerId;
    SetValue(ValueAt(e.position));
}

void OnScreenJoystick::OnDrag(const PointerEvent& e) {
    if (e.pointerId != finger_) return;
    SetValue(ValueAt(e.position));
}

void OnScreenJoystick::OnPointerUp(const PointerEvent& e) {
    if (e.pointerId != finger_) return;
    Release();
}

// Resets only the stick's own state; Release lets go of the axes in Input before calling this.
void OnScreenJoystick::OnControlsReset() {
    finger_ = kNoFinger;
    value_ = {0, 0};
    if (RectTransform* h = handle.get()) h->setAnchoredPosition({0, 0});
}

void OnScreenJoystick::Release() {
    Input::ReleaseAll(this);
    OnControlsReset();
}

}  // namespace eng
