// A touch joystick of the on-screen controls. A finger pressed on the joystick's area
// and dragged moves the stick: its offset from the area's centre, divided by
// movementRange (canvas units) and clamped to the unit circle, sets the "Horizontal"
// and "Vertical" axes. Offsets inside deadZone (a fraction of the range) count as 0.
// The optional handle (a child anchored at the centre) follows the finger to show the stick. Lifting the finger or the
// control reset re-centres it.
#pragma once
#include "engine/core/Object.h"
#include "engine/input/OnScreenButton.h"

namespace eng {

class RectTransform;

class OnScreenJoystick : public OnScreenControl {
    ROLLIVAN_COMPONENT(OnScreenJoystick)
public:
    static void Reflect(FieldTable<OnScreenJoystick>& t);

    float movementRange = 100;
    float deadZone = 0.1f;
    bool horizontalOnly = false;  // the ball only rolls: the default layout ignores up/down
    Ref<RectTransform> handle;

    OnScreenJoystick() = default;
    // A copy takes the settings, never the finger on the original.
    OnScreenJoystick(const OnScreenJoystick& o)
        : OnScreenControl(o), movementRange(o.movementRange), deadZone(o.deadZone),
          horizontalOnly(o.horizontalOnly), handle(o.handle) {}

    Vec2 value() const { return value_; }
    bool isHeld() const { return finger_ != kNoFinger; }

    unsigned pointerEvents() const override { return Down | Up | Drag; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override {}
    void OnPointerUp(const PointerEvent& e) override;
    void OnControlsReset() override;

    // The stick for a pointer at a screen point (what a press or drag there would set).
    Vec2 ValueAt(Vec2 screen) const;

protected:
    void Release() override;

private:
    static constexpr int kNoFinger = -1000;
    void SetValue(Vec2 v);
    int finger_ = kNoFinger;
    Vec2 value_{0, 0};
};

}  // namespace eng
