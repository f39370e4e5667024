// SDL's mouse, wheel and touch events as pointers of the UI. Internal to the engine:
// the input system forwards what it polls, tests feed events.
#pragma once
#include <SDL.h>

namespace eng::ui {

// Returns true when the event was a pointer event (and was handled).
bool HandleEvent(const SDL_Event& e);

}  // namespace eng::ui
