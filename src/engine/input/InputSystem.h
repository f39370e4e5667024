// The input devices in the frame loop: each frame it polls SDL's events (keyboard,
// game controllers, mouse, touch; pointer events go on to the UI, while the renderer
// sees window events through its own event watch), plays the input script (its taps press the UI), then latches this
// frame's key edges in Input.
#pragma once
#include <SDL.h>

#include <functional>
#include <string>

#include "engine/core/Engine.h"

namespace eng {

class InputScript;

class InputSystem : public System {
public:
    static InputSystem& Get();
    // Opens the game controller subsystem and joins the frame loop.
    static void Install();
    static void Shutdown();

    // Replays a script from the next scene start (or from now, if a scene is running).
    void PlayScript(InputScript script);
    bool scriptPlaying() const;
    // Gets every SDL event after the input system has read it (UI, tools).
    static void AddEventListener(std::function<void(const SDL_Event&)> f);

    // The SDL key code of an event to the game's key code (0 when it has none).
    static int GameKeyCode(SDL_Keycode sym);
    // Feeds one SDL event into Input (BeginFrame does this for polled events; tests call it).
    void HandleEvent(const SDL_Event& e);

    // Rumble on the gamepad in use; false when none can rumble.
    bool Rumble(float strength, int milliseconds);

    void BeginFrame() override;
    void SceneUnloaded() override;

private:
    InputSystem() = default;
};

}  // namespace eng
