// The on-screen controls, pressed through the UI's pointer routing: buttons and the
// joystick feed the same keys and axis as the keyboard, and the reset lets go of them.
#include <gtest/gtest.h>

#include "engine/TestWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/OnScreenButton.h"
#include "engine/input/OnScreenJoystick.h"
#include "engine/input/internal/InputEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UISystem.h"

using namespace eng;

namespace {

// Builds on-screen buttons and joysticks on a canvas, presses them with simulated pointers, SDL
// events or scripts, and checks the keys, axis and fading that result. Pointer calls go through
// UISystem to the control under the point, which feeds Input. Axis changes can be read at once,
// while key and button edges appear only after LatchFrame or a run frame. The fixture fixes the
// screen at 1920x1080 and clears the global Input state before and after, so nothing held leaks
// between tests. Tests that use device events or scripts install and shut down InputSystem
// themselves.
class OnScreenTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Input::Clear();
        UISystem::Get().SetScreenSizeOverride({1920, 1080});
        canvas = scene().CreateObject("Controls");
        canvas->AddComponent<Canvas>();
    }
    void TearDown() override {
        WorldTest::TearDown();
        UISystem::Get().SetScreenSizeOverride({0, 0});
        Input::Clear();
    }
    // A 200x200 control centred at a canvas point (origin at the centre, y up).
    template <class T>
    T* Control(const char* name, Vec2 at) {
        SceneObject* o = scene().CreateObject(name, &canvas->transform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->sizeDelta = {200, 200};
        rt->setAnchoredPosition(at);
        // The fade tests later read this Image to see whether the control is showing.
        o->AddComponent<Image>();
        return o->AddComponent<T>();
    }
    // Moves the origin to the top-left corner and turns y downwards: (-800, -400) becomes (160,
    // 940). The constants are half of the overridden screen size.
    static Vec2 Screen(Vec2 canvasPoint) { return {960 + canvasPoint.x, 540 - canvasPoint.y}; }
    SceneObject* canvas = nullptr;
};

TEST_F(OnScreenTest, ButtonsHoldKeysAndAxisLikeTheKeyboard) {
    // At 200 units wide, Left covers x from -900 to -700 and Right from -650 to -450, so no press
    // can land on both.
    auto* left = Control<OnScreenButton>("Left", {-800, -400});
    left->axisValue = -1;
    auto* right = Control<OnScreenButton>("Right", {-550, -400});
    right->axisValue = 1;
    auto* jump = Control<OnScreenButton>("Jump", {800, -400});
    jump->keyCode = KeyCode::Space;
    auto* pause = Control<OnScreenButton>("Pause", {850, 450});
    pause->buttonName = "Cancel";

    UISystem& ui = UISystem::Get();
    ui.PointerDown(0, Screen({-800, -400}));
    // A different pointer id acts as a second finger, so the first button stays held.
    ui.PointerDown(1, Screen({800, -400}));
    Input::LatchFrame();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    Input::LatchFrame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));  // one frame only, though still held
    EXPECT_TRUE(jump->isPressed());

    // Both direction buttons under two fingers cancel out.
    ui.PointerDown(2, Screen({-550, -400}));
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0);
    ui.PointerUp(0, Screen({-800, -400}));
    // Lifting one finger removes only that button's -1, leaving the +1 of the other.
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1);
    ui.PointerUp(1, Screen({800, -400}));
    Input::LatchFrame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));

    ui.PointerDown(3, Screen({850, 450}));
    Input::LatchFrame();
    EXPECT_TRUE(Input::GetButtonDown("Cancel"));
    // A button set up by buttonName raises just the virtual button, not the keyboard key that also
    // means Cancel.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    ui.PointerUp(3, Screen({850, 450}));
    ui.PointerUp(2, Screen({-550, -400}));
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0);
}

TEST_F(OnScreenTest, TheResetLetsGoUntilTheFingerPressesAgain) {
    auto* right = Control<OnScreenButton>("Right", {-550, -400});
    right->axisValue = 1;
    auto* stick = Control<OnScreenJoystick>("Stick", {0, 0});
    UISystem& ui = UISystem::Get();
    ui.PointerDown(0, Screen({-550, -400}));
    ui.PointerDown(1, Screen({-60, 0}));
    // The joystick has its default settings here; 60 units left of its centre gives -0.6, added to
    // the button's 1.
    EXPECT_NEAR(Input::GetAxisRaw("Horizontal"), 0.4f, 1e-5);  // 1 - 0.6

    Input::ResetControls();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0);
    EXPECT_FALSE(right->isPressed());
    EXPECT_FALSE(stick->isHeld());
    // The fingers still on the glass lift later: nothing is pressed again by that.
    ui.PointerMove(1, Screen({-90, 0}));
    ui.PointerUp(0, Screen({-550, -400}));
    ui.PointerUp(1, Screen({-90, 0}));
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0);
    // A fresh press under a new pointer id works as usual, so the reset does not disable the
    // control.
    ui.PointerDown(4, Screen({-550, -400}));
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1);
}

TEST_F(OnScreenTest, TheJoystickFollowsTheFingerWithinItsRange) {
    auto* stick = Control<OnScreenJoystick>("Stick", {-600, -300});
    stick->movementRange = 100;
    stick->deadZone = 0.2f;
    stick->horizontalOnly = true;
    // As a child of the stick, the knob has an anchored position that reads as an offset from the
    // stick's centre.
    SceneObject* knob = scene().CreateObject("Knob", &stick->gameObject()->transform());
    auto* knobRt = knob->AddComponent<RectTransform>();
    stick->handle = knobRt;

    UISystem& ui = UISystem::Get();
    // 10 of 100 units is 0.1, below the dead zone of 0.2.
    ui.PointerDown(0, Screen({-600 + 10, -300}));  // inside the dead zone
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0);
    ui.PointerMove(0, Screen({-600 + 50, -300 + 40}));  // past the drag threshold
    // 50 / 100 = 0.5. Past the dead zone the value is not stretched as it is for the gamepad
    // stick; that would give 0.375 here.
    EXPECT_NEAR(Input::GetAxisRaw("Horizontal"), 0.5f, 1e-4);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0);  // rolling only
    EXPECT_NEAR(knobRt->anchoredPosition().x, 50, 1e-3);
    // The finger is now far outside the 200x200 control, but the joystick keeps following the
    // pointer that pressed it. Both the axis and the knob stop at the range: -400 is held to -100,
    // which gives -1.
    ui.PointerMove(0, Screen({-600 - 400, -300}));
    EXPECT_NEAR(Input::GetAxisRaw("Horizontal"), -1, 1e-4);
    EXPECT_NEAR(knobRt->anchoredPosition().x, -100, 1e-3);
    ui.PointerUp(0, Screen({-600 - 400, -300}));
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0);
    // Letting go returns the knob to the centre as well as zeroing the axis.
    EXPECT_EQ(knobRt->anchoredPosition(), (Vec2{0, 0}));
}

TEST_F(OnScreenTest, ControlsFadeWhileAGamepadIsInUseAndComeBackOnTouch) {
    auto* jump = Control<OnScreenButton>("Jump", {800, -400});
    jump->keyCode = KeyCode::Space;
    auto* image = jump->GetComponent<Image>();
    // Sets the flag directly, so no controller is needed. A fade of 0 means hidden and 1 means
    // shown.
    Input::SetKeysInUse(true);
    Frames(1);
    EXPECT_EQ(image->fade, 0);
    UISystem::Get().PointerDown(0, Screen({800, -400}));  // the hidden button still takes the touch
    EXPECT_TRUE(jump->isPressed());
    Frames(1);
    EXPECT_EQ(image->fade, 1);
}

// Keyboard play hides the controls at once, whether the key comes from the device or a
// script line; a touch anywhere, live or scripted, brings them back.
TEST_F(OnScreenTest, AKeyPressHidesTheControlsAndTheNextTouchBringsThemBack) {
    InputSystem::Install();
    auto* jump = Control<OnScreenButton>("Jump", {800, -400});
    auto* image = jump->GetComponent<Image>();
    // Hands the event straight to the input system instead of going through SDL's queue.
    auto keyDown = [] {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_RIGHT;
        input::HandleEvent(e);
    };
    auto touchElsewhere = [] {
        SDL_Event e{};
        e.type = SDL_FINGERDOWN;
        e.tfinger.fingerId = 7;
        // SDL gives finger positions as fractions of the window, so this is about (192, 108) on
        // the 1920x1080 screen, far from Jump at (1760, 940).
        e.tfinger.x = 0.1f;
        e.tfinger.y = 0.1f;
        input::HandleEvent(e);
        // Reuses the event with the same finger id, so the touch is lifted and not left held.
        e.type = SDL_FINGERUP;
        input::HandleEvent(e);
    };
    keyDown();
    Frames(1);
    EXPECT_EQ(image->fade, 0) << "a key of the keyboard";
    touchElsewhere();
    Frames(1);
    EXPECT_EQ(image->fade, 1) << "a touch away from every control";

    InputSystem::Get().PlayScript(InputScript::Parse("0 key 275 tap\n0.1 tap 100 100\n", "keys then tap"));
    // Two frames are enough to play the key line at 0 but stop short of the tap at 0.1; the ten
    // frames further down reach it.
    Frames(2);
    EXPECT_EQ(image->fade, 0) << "a scripted key";
    Frames(10);
    EXPECT_EQ(image->fade, 1) << "a scripted tap";
    InputSystem::Shutdown();
}

}  // namespace

namespace {

class JumpCounter : public eng::Behaviour {
    ROLLIVAN_COMPONENT(JumpCounter)
public:
    int downs = 0;
    // Adds 1 for each frame with a down edge, so a key held over several frames still counts once.
    void Update() override { downs += eng::Input::GetKeyDown(eng::KeyCode::Space); }
};
ROLLIVAN_REGISTER(JumpCounter)

TEST_F(OnScreenTest, AScriptedTapPressesTheOnScreenButtonUnderIt) {
    InputSystem::Install();
    auto* jump = Control<OnScreenButton>("Jump", {800, -400});
    jump->keyCode = KeyCode::Space;
    auto* counter = scene().CreateObject("counter")->AddComponent<JumpCounter>();
    // (800, -400) from the canvas centre = (1760, 940) from the top-left corner.
    InputSystem::Get().PlayScript(InputScript::Parse("0.1 tap 1760 940\n0.2 tap 100 100\n", "taps"));
    // Long enough for both taps to be pressed and lifted.
    Frames(30);
    // The second tap, at (100, 100), is canvas point (-860, 440) and misses the button, so only
    // the first one counts.
    EXPECT_EQ(counter->downs, 1);
    EXPECT_FALSE(jump->isPressed());
    InputSystem::Shutdown();
}

}  // namespace
