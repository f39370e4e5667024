// Rasterising SVG text to an RGBA32 surface, big pictures in bands on several threads.
#pragma once
#include <SDL.h>

#include <string>

namespace eng {

// The SVG scaled to fit w×h with its aspect kept (the rasteriser's own rule, so the
// surface can be a pixel narrower or shorter), or null with SDL's error set. A large
// picture whose root element gives plain width, height and viewBox numbers is drawn
// as horizontal bands at once, each band a view of the same drawing; anything else is
// drawn in one piece.
SDL_Surface* RasteriseSvg(const std::string& text, int w, int h);

}  // namespace eng
