/*
 * Parses hex colour strings, giving up with white at the first thing that does not fit.
 */
#include "engine/core/Math.h"

#include <cstring>

namespace eng {

static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

Color Color::FromHex(const char* hex) {
    if (!hex || hex[0] != '#') return White();
    size_t n = std::strlen(hex + 1);
    if (n != 6 && n != 8) return White();
    // Alpha starts at 1, so six digits give an opaque colour.
    float v[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < n / 2; ++i) {
        int hi = HexDigit(hex[1 + 2 * i]), lo = HexDigit(hex[2 + 2 * i]);
        if (hi < 0 || lo < 0) return White();
        // "80" is 8 * 16 + 0 = 128, about 0.502.
        v[i] = float(hi * 16 + lo) / 255.0f;
    }
    return {v[0], v[1], v[2], v[3]};
}

}  // namespace eng
