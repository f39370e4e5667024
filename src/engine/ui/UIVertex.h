// One vertex of a UI element's mesh. Positions are canvas units in the element's own
// space (its pivot at the origin, y up); uv runs 0..1 over the element's texture.
// A mesh is a triangle list: every three vertices are one triangle.
#pragma once
#include "engine/core/Color32.h"
#include "engine/core/Math.h"

namespace eng {

struct UIVertex {
    Vec2 position;
    Color32 color;
    Vec2 uv;
};

}  // namespace eng
