// A touch button of the on-screen controls: while a finger is on it, it holds its key
// (the game's key code), its virtual button ("Cancel") and/or its share of an axis
// (a left button adds -1 to "Horizontal", a right button +1). It feeds the same input
// state as the keyboard, so the game cannot tell them apart.
//
// The control reset (Input::ResetControls) lets go of it as if the finger were lifted;
// the finger must come up and press again to hold it once more. While the player plays
// by keyboard or gamepad the control's graphics fade out; the next touch brings them back.
#pragma once
#include <map>
#include <set>
#include <string>

#include "engine/core/Component.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerHandler.h"

namespace eng {

class Graphic;

// What the two on-screen control kinds share: hiding while keys or a gamepad are in use.
class OnScreenControl : public Behaviour, public PointerHandler, public InputFeed {
public:
    bool releasedByReset() const override { return true; }
    // "ResetControls": the control reset, for a reset button's click in scene data.
    bool InvokeMethod(const std::string& name) override;
    void Update() override;
    void OnDisable() override;

protected:
    OnScreenControl() = default;
    OnScreenControl(const OnScreenControl& o) : Behaviour(o) {}
    // Lets go of everything this control holds (reset, disable).
    virtual void Release() = 0;

private:
    void SetHidden(bool hidden);
    bool hidden_ = false;
    std::map<Graphic*, float> savedFades_;
};

class OnScreenButton : public OnScreenControl {
    ROLLIVAN_COMPONENT(OnScreenButton)
public:
    static void Reflect(FieldTable<OnScreenButton>& t);

    int keyCode = 0;           // 0 = no key, else a KeyCode value (Space 32, UpArrow 273, Escape 27...)
    std::string buttonName;    // "" = no virtual button; "Cancel"
    std::string axis = "Horizontal";
    float axisValue = 0;       // share of the axis while held: -1 left, +1 right

    OnScreenButton() = default;
    // A copy takes the settings, never the fingers on the original.
    OnScreenButton(const OnScreenButton& o)
        : OnScreenControl(o), keyCode(o.keyCode), buttonName(o.buttonName), axis(o.axis), axisValue(o.axisValue) {}

    bool isPressed() const { return !fingers_.empty(); }

    unsigned pointerEvents() const override { return Down | Up; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnControlsReset() override { fingers_.clear(); }

protected:
    void Release() override;

private:
    void Hold();
    std::set<int> fingers_;  // several fingers may rest on one button
};

}  // namespace eng
