/*
 * Builds the outline in four passes: the first reads the original vertices, each later one those
 * added by the pass before.
 */
#include "engine/ui/Outline.h"

namespace eng {

ROLLIVAN_REGISTER(Outline)

void Outline::ModifyMesh(std::vector<UIVertex>& verts) {
    const size_t n = verts.size();
    // Room for the original and four copies: 6 vertices reserve 30.
    verts.reserve(n * 5);
    Color32 c = Color32::From(effectColor);
    const float dx = effectDistance.x, dy = effectDistance.y;
    const Vec2 offsets[4] = {{dx, dy}, {dx, -dy}, {-dx, dy}, {-dx, -dy}};
    size_t start = 0, end = n;
    for (Vec2 o : offsets) {
        ApplyShadow(verts, c, start, end, o.x, o.y);
        start = end;
        end = verts.size();
    }
}

}  // namespace eng
