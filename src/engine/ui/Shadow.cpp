/*
 * Turns a range of mesh vertices into an offset, recoloured shadow and appends the untouched
 * vertices behind it.
 */
#include "engine/ui/Shadow.h"

namespace eng {

ROLLIVAN_REGISTER(Shadow)

void Shadow::ApplyShadow(std::vector<UIVertex>& verts, Color32 color, size_t start, size_t end, float x,
                         float y) const {
    if (verts.capacity() < verts.size() + (end - start)) verts.reserve(verts.size() + (end - start));
    for (size_t i = start; i < end; ++i) {
        UIVertex v = verts[i];
        verts.push_back(v);
        v.position.x += x;
        v.position.y += y;
        Color32 c = color;
        // verts[i] still holds the original vertex here: shadow alpha 128 over vertex alpha 128
        // gives 64.
        if (useGraphicAlpha) c.a = uint8_t((c.a * verts[i].color.a) / 255);
        v.color = c;
        verts[i] = v;
    }
}

void Shadow::ModifyMesh(std::vector<UIVertex>& verts) {
    ApplyShadow(verts, Color32::From(effectColor), 0, verts.size(), effectDistance.x, effectDistance.y);
}

}  // namespace eng
