// A colour with 8-bit channels, as UI vertices carry it.
#pragma once
#include <cmath>
#include <cstdint>

#include "engine/core/Math.h"

namespace eng {

struct Color32 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color32&) const = default;

    // Each channel clamped to 0..1, times 255, rounded to the nearest (halves to even).
    static Color32 From(Color c) {
        auto q = [](float v) { return uint8_t(std::nearbyint(Clamp01(v) * 255.0f)); };
        return {q(c.r), q(c.g), q(c.b), q(c.a)};
    }
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

}  // namespace eng
