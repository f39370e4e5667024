// The input devices in the frame loop: each frame it polls the platform's events (keyboard,
// game controllers, mouse, touch; pointer events go on to the UI, while the renderer
// sees window events through its own event watch), plays the input script (its taps press the UI), then latches this
// frame's key edges in Input and hands them to the recorder when one runs.
//
// The events themselves are the engine's business (input/internal/InputEvents.h).
#pragma once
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
    // Writes what the player presses into an input script at `path` (see InputRecorder.h);
    // throws DataError naming the file when it cannot be written.
    void Record(const std::string& path);
    // Rumble on the gamepad in use; false when none can rumble.
    bool Rumble(float strength, int milliseconds);

    void BeginFrame() override;
    void SceneUnloaded() override;

private:
    InputSystem() = default;
};

}  // namespace eng
