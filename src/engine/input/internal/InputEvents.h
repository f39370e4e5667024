// SDL's events into the input system: the engine's frame loop polls them, tests feed
// them. Internal to the engine; game code reads Input.
#pragma once
#include <SDL.h>

#include <functional>

namespace eng::input {

// Gets every SDL event after the input system has read it (UI, tools).
void AddEventListener(std::function<void(const SDL_Event&)> f);
// The SDL key code of an event to the game's key code (0 when it has none).
int GameKeyCode(SDL_Keycode sym);
// Feeds one SDL event into Input (the input system's BeginFrame does this for polled events).
void HandleEvent(const SDL_Event& e);

}  // namespace eng::input
