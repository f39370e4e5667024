// What the player is pressing, merged from every input feed: the keyboard, a gamepad,
// the on-screen controls and input scripts.
//
// Keys use the game's key codes (KeyCode below). A key is held while any feed holds it;
// GetKeyDown / GetKeyUp are true for exactly the one frame after the press / release
// (a press and release inside one frame gives both). The raw axis "Horizontal" is the
// sum of the feeds' values clamped to -1..1. Virtual buttons: "Cancel" (Escape, gamepad
// B or Start, on-screen cancel buttons), "Jump" (Space, gamepad A), "Submit" (Return).
//
// The frame loop latches the edges once a frame (InputSystem::BeginFrame); presses that
// arrive later in a frame (on-screen controls) show in the next frame.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

namespace KeyCode {
constexpr int Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = 32;
constexpr int A = 97, C = 99, D = 100, S = 115, W = 119;
constexpr int UpArrow = 273, DownArrow = 274, RightArrow = 275, LeftArrow = 276;
}  // namespace KeyCode

// Anything that presses keys or moves an axis. Destroying a feed releases what it holds.
class InputFeed {
public:
    virtual ~InputFeed();
    // On-screen controls answer true: the reset of the controls releases them.
    virtual bool releasedByReset() const { return false; }
    // Told when the controls are reset (drop the finger, re-centre the stick).
    virtual void OnControlsReset() {}
};

// One pointer report for the UI (mouse, touch or a scripted tap), in screen pixels, y down.
struct PointerSample {
    enum class Phase { Down, Move, Up };
    int pointerId = -1;  // -1 the mouse, 0.. touches, 100.. scripted taps
    Phase phase = Phase::Down;
    Vec2 position;
};

class Input {
public:
    // ---- queries (game code) ----
    static float GetAxisRaw(const std::string& axis);  // "Horizontal" or "Vertical"
    static float GetAxis(const std::string& axis) { return GetAxisRaw(axis); }
    static bool GetKey(int code);
    static bool GetKeyDown(int code);
    static bool GetKeyUp(int code);
    static bool GetButton(const std::string& name);
    static bool GetButtonDown(const std::string& name);
    static bool GetButtonUp(const std::string& name);
    static bool anyKeyDown();
    // Releases everything the on-screen controls hold, as if the finger were lifted.
    static void ResetControls();

    // The mouse position in screen pixels (y down), and the pointer reports of this frame.
    static Vec2 mousePosition();
    static const std::vector<PointerSample>& pointerSamples();
    // True after a key or gamepad press until the next touch or mouse press: the on-screen
    // controls hide while the player plays by keys, and menus show their focus mark.
    static bool keysInUse();

    // ---- what the feeds hold, for the input recorder ----
    // Every key code a feed has pressed since the last Clear.
    static std::vector<int> KeyCodes();
    // A virtual button held as itself (a gamepad's B, an on-screen cancel), not through its key.
    static bool GetVirtualButton(const std::string& name);
    // The axis as the feeds set it directly (stick, d-pad, on-screen controls), without the keys.
    static float FeedAxis(const std::string& axis);
    // Gets each pointer report as it arrives, before the UI handles it; empty to stop.
    static void SetPointerObserver(std::function<void(const PointerSample&)> observer);

    // ---- feeds ----
    static void PressKey(InputFeed* feed, int code);
    static void ReleaseKey(InputFeed* feed, int code);
    static void TapKey(InputFeed* feed, int code);  // press and release
    static void PressButton(InputFeed* feed, const std::string& name);
    static void ReleaseButton(InputFeed* feed, const std::string& name);
    static void SetAxis(InputFeed* feed, const std::string& axis, float value);
    static void ReleaseAll(InputFeed* feed);
    static void AddPointerSample(const PointerSample& s);
    static void SetMousePosition(Vec2 p);
    static void SetKeysInUse(bool on);

    // ---- frame loop ----
    // Turns the presses and releases since the last call into this frame's edges.
    static void LatchFrame();
    // Drops last frame's pointer reports (before the devices are polled).
    static void ClearPointerSamples();
    // Releases everything and forgets all edges (tests, scene resets).
    static void Clear();
};

}  // namespace eng
