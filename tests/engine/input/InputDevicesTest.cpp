// Devices through SDL: a virtual game controller (stick, d-pad, buttons) merging with
// the keyboard and the on-screen controls; and the platform services.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/TestWorld.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/internal/InputEvents.h"
#include "engine/core/Log.h"
#include "engine/services/Services.h"

using namespace eng;

namespace {

// Feeds a virtual SDL controller into the input system and checks what Input reports, then checks
// the URL, vibration and clock calls of Services. The fixture installs the input system before it
// attaches the device, so that the device's event is seen, and undoes this in reverse order. Tests
// set raw stick or button state, run a frame so it travels through SDL into Input, and then read
// the result. The Services tests need no fixture, but they share global records and the log sink,
// which each test using them resets.
class GamepadTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        InputSystem::Install();
        int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
        // A fatal failure here skips the test body but still runs TearDown, which is why stick and
        // index_ start at values TearDown can recognise as not set.
        ASSERT_GE(index, 0) << SDL_GetError();
        index_ = index;
        stick = SDL_JoystickOpen(index);
        ASSERT_NE(stick, nullptr) << SDL_GetError();
        Frames(1);  // the input system opens the new controller from its event
    }
    void TearDown() override {
        if (stick) SDL_JoystickClose(stick);
        if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
        // Runs a frame so that the removal is handled while the input system is still installed.
        Frames(1);
        InputSystem::Shutdown();
        WorldTest::TearDown();
    }
    // Scales -1..1 to SDL's signed 16-bit range: 0.625 becomes 20479. Input sees the change only
    // after the next frame.
    void Axis(SDL_GameControllerAxis a, float v) { SDL_JoystickSetVirtualAxis(stick, a, Sint16(v * 32767)); }
    void Button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(stick, b, down ? 1 : 0); }
    SDL_Joystick* stick = nullptr;
    int index_ = -1;
};

TEST_F(GamepadTest, StickAndDpadMergeWithKeysAndOnScreenControls) {
    // The feed's address identifies who is contributing to the axis, so an empty derived struct is
    // enough.
    struct OnScreen : InputFeed {} screen;
    Axis(SDL_CONTROLLER_AXIS_LEFTX, 0.1f);  // inside the dead zone
    Frames(1);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0);
    // With a dead zone of 0.25 the rest is stretched to 0..1: (0.625 - 0.25) / 0.75 = 0.5.
    Axis(SDL_CONTROLLER_AXIS_LEFTX, 0.625f);  // half way from the dead zone to the end
    Frames(1);
    EXPECT_NEAR(Input::GetAxisRaw("Horizontal"), 0.5f, 1e-3);
    // Installing again (the pad is already open and announced) must not count it twice.
    InputSystem::Install();
    SDL_Event added{};
    added.type = SDL_CONTROLLERDEVICEADDED;
    // For an added event SDL puts the device index here, not an instance id. Counting the pad
    // twice would make the axis 0.5 + 0.5 = 1.
    added.cdevice.which = index_;
    input::HandleEvent(added);
    Frames(1);
    EXPECT_NEAR(Input::GetAxisRaw("Horizontal"), 0.5f, 1e-3);
    Axis(SDL_CONTROLLER_AXIS_LEFTX, 1.0f);
    Frames(1);
    EXPECT_NEAR(Input::GetAxisRaw("Horizontal"), 1, 1e-3);
    EXPECT_TRUE(Input::keysInUse());

    Input::SetAxis(&screen, "Horizontal", -1);  // a finger on the left button
    // The feeds are summed, 1 + -1 = 0, and SetAxis counts at once without a frame.
    EXPECT_NEAR(Input::GetAxisRaw("Horizontal"), 0, 1e-3);
    Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    Frames(1);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1);  // -1 - 1, clamped
    Input::SetAxis(&screen, "Horizontal", 0);
    Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    Frames(1);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0);
}

TEST_F(GamepadTest, ButtonsGiveJumpAndCancelKeyDownsForOneFrame) {
    // A key of 0 or an empty virtualButton means the case has nothing to check on that side.
    struct Case { SDL_GameControllerButton button; int key; const char* virtualButton; };
    const Case cases[] = {{SDL_CONTROLLER_BUTTON_A, KeyCode::Space, "Jump"},
                          {SDL_CONTROLLER_BUTTON_START, KeyCode::Escape, "Cancel"},
                          {SDL_CONTROLLER_BUTTON_B, 0, "Cancel"},
                          // the d-pad moves a menu's focus as the arrow keys do
                          {SDL_CONTROLLER_BUTTON_DPAD_UP, KeyCode::UpArrow, ""},
                          {SDL_CONTROLLER_BUTTON_DPAD_DOWN, KeyCode::DownArrow, ""}};
    for (const Case& c : cases) {
        Button(c.button, true);
        Frames(1);
        if (c.key) {
            EXPECT_TRUE(Input::GetKeyDown(c.key)) << c.button;
        }
        if (*c.virtualButton) {
            EXPECT_TRUE(Input::GetButtonDown(c.virtualButton)) << c.button;
        }
        // Second frame with the button still held: the down edge has gone, but the held state
        // stays.
        Frames(1);
        if (c.key) {
            EXPECT_FALSE(Input::GetKeyDown(c.key)) << c.button;
            EXPECT_TRUE(Input::GetKey(c.key)) << c.button;
        }
        if (*c.virtualButton) {
            EXPECT_FALSE(Input::GetButtonDown(c.virtualButton)) << c.button;
            EXPECT_TRUE(Input::GetButton(c.virtualButton)) << c.button;
        }
        // Releasing before the next case matters because Start and B both drive "Cancel"; a button
        // still held would give B no new down edge.
        Button(c.button, false);
        Frames(1);
        if (c.key) {
            EXPECT_TRUE(Input::GetKeyUp(c.key)) << c.button;
        }
        if (*c.virtualButton) {
            EXPECT_TRUE(Input::GetButtonUp(c.virtualButton)) << c.button;
            EXPECT_FALSE(Input::GetButton(c.virtualButton)) << c.button;
        }
    }
}

TEST(ServicesTest, OnlyWebAddressesOpen) {
    struct Case { const char* url; bool ok; };
    const Case cases[] = {
        {"https://example.com/app?id=1", true},  {"http://example.com", true},
        {"HTTPS://Example.com/x", true},         {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},          {"https://", false},
        {"https:///path", false},                {"https://a.com/x y", false},
        {"https://a.com/\"; rm -rf /", false},   {"", false},
        {"ftp://example.com", false},            {"https://a.com/\n", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Services::IsWebURL(c.url), c.ok) << c.url;

    Services::ResetRecords();
    std::vector<std::string> logged;
    SetLogSink([&](const std::string& l) { logged.push_back(l); });
    // The flag belongs to the shared engine, so its old value is put back below for later tests.
    bool headless = Engine::Get().headless;
    Engine::Get().headless = true;  // recorded, no browser
    EXPECT_FALSE(Services::OpenURL("file:///etc/passwd"));
    EXPECT_EQ(Services::lastOpenedURL(), "");
    EXPECT_TRUE(Services::OpenURL("https://example.com/store"));
    EXPECT_EQ(Services::lastOpenedURL(), "https://example.com/store");
    Engine::Get().headless = headless;
    // The sink holds a reference to the local vector, so it is removed before the ASSERT, which
    // could leave the function early.
    SetLogSink({});
    ASSERT_FALSE(logged.empty());
    EXPECT_NE(logged[0].find("refused"), std::string::npos);
}

TEST(ServicesTest, VibrationWithoutAGamepadIsANoOpLoggedOnce) {
    Services::ResetRecords();
    std::vector<std::string> logged;
    SetLogSink([&](const std::string& l) { logged.push_back(l); });
    Services::Vibrate();
    Services::Vibrate();
    SetLogSink({});
    // Both calls are counted, although only the first one writes to the log.
    EXPECT_EQ(Services::vibrationCount(), 2);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("vibration"), std::string::npos);
}

TEST(ServicesTest, LocalNowIsACalendarDate) {
    LocalDateTime a = Services::LocalNow();
    // The lower bound would catch a year left as an offset from 1900, as in the C library's tm.
    EXPECT_GE(a.year, 2024);
    EXPECT_GE(a.month, 1);
    EXPECT_LE(a.month, 12);
    EXPECT_GE(a.day, 1);
    EXPECT_LE(a.day, 31);
    EXPECT_LE(a.hour, 23);
    EXPECT_GE(a.dayOfWeek, 0);
    EXPECT_LE(a.dayOfWeek, 6);
    // Two seconds of slack cover the clock ticking between the two readings.
    EXPECT_NEAR(double(a.epochSeconds), double(std::time(nullptr)), 2);
}

}  // namespace
