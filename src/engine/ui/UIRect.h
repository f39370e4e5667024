// An axis-aligned rectangle in some UI space (y up): its lower-left corner and size.
#pragma once
#include "engine/core/Math.h"

namespace eng {

struct UIRect {
    Vec2 min;
    Vec2 size;
    Vec2 max() const { return min + size; }
    Vec2 center() const { return min + size * 0.5f; }
    float width() const { return size.x; }
    float height() const { return size.y; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
    // The point at normalised coordinates (0,0 = lower left, 1,1 = upper right).
    Vec2 At(Vec2 n) const { return {min.x + size.x * n.x, min.y + size.y * n.y}; }
};

}  // namespace eng
