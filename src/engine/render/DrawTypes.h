// The renderer's vocabulary, free of any graphics library: a texture handle, pixel
// rectangles and the vertex of a draw item. Game code and public engine headers use
// these; only the renderer's own .cpp files and internal headers see what is behind them.
#pragma once
#include <cmath>

#include "engine/core/Color32.h"
#include "engine/core/Math.h"

namespace eng {

// A texture the renderer owns. Opaque: made, drawn and freed by the engine only.
class Texture;

// A rectangle of whole pixels (x, y at the top left, y down).
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const PixelRect&) const = default;
    bool empty() const { return w <= 0 || h <= 0; }
};

// Width and height in whole pixels.
struct PixelSize {
    int w = 0, h = 0;
    constexpr bool operator==(const PixelSize&) const = default;
};

// A part of a texture in texture coordinates (0..1, y down).
struct TexRect {
    float x = 0, y = 0, w = 1, h = 1;
};

// One vertex of a triangle list in screen pixels; uv runs 0..1 over the texture.
struct Vertex {
    Vec2 position;
    Color32 color;
    Vec2 uv;
};

// A colour as vertices carry it: each channel clamped, times 255, rounded half up.
inline Color32 VertexColor(Color c) {
    auto b = [](float v) { return uint8_t(Clamp01(v) * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

}  // namespace eng
