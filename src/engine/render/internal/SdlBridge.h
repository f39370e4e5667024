// The renderer's own types to SDL's and back, for the engine's drawing code. The
// vertex and rectangle types have SDL's layout, so lists pass to SDL without copying.
#pragma once
#include <SDL.h>

#include <cstddef>

#include "engine/render/DrawTypes.h"

namespace eng {

static_assert(sizeof(Vertex) == sizeof(SDL_Vertex) && offsetof(Vertex, color) == offsetof(SDL_Vertex, color) &&
                  offsetof(Vertex, uv) == offsetof(SDL_Vertex, tex_coord),
              "a Vertex must have SDL_Vertex's layout");
static_assert(sizeof(PixelRect) == sizeof(SDL_Rect), "a PixelRect must have SDL_Rect's layout");

inline SDL_Texture* ToSdl(Texture* t) { return reinterpret_cast<SDL_Texture*>(t); }
inline Texture* FromSdl(SDL_Texture* t) { return reinterpret_cast<Texture*>(t); }
inline const SDL_Vertex* ToSdl(const Vertex* v) { return reinterpret_cast<const SDL_Vertex*>(v); }
inline SDL_Rect ToSdl(const PixelRect& r) { return {r.x, r.y, r.w, r.h}; }
inline SDL_Color ToSdl(Color32 c) { return {c.r, c.g, c.b, c.a}; }

// The SDL renderer the engine draws with; null while none is open.
SDL_Renderer* SdlRenderer();
// The game window; null when headless.
SDL_Window* SdlWindow();
// The last frame's pixels as an RGBA32 surface (caller frees), or null.
SDL_Surface* ReadFrame();
// Window events for the renderer (resize, F11, focus, quit); the window's event watch
// calls it, and tests feed events through it.
void HandleWindowEvent(const SDL_Event& e);

}  // namespace eng
