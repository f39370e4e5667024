/*
 * Measures the mesh along one axis, then recolours each vertex by its place in that extent,
 * leaving its other data as it was.
 */
#include "effects/GradientST.h"

#include <algorithm>

ROLLIVAN_REGISTER(GradientST)

void GradientST::Reflect(eng::FieldTable<GradientST>& t) {
    t.FIELD(GradientType).FIELD(Offset).FIELD(StartColor).FIELD(EndColor);
}

namespace {

uint8_t Blend(uint8_t end, uint8_t start, float t) { return uint8_t(int(end + t * (int(start) - int(end)))); }

}  // namespace

void GradientST::ModifyMesh(std::vector<eng::UIVertex>& verts) {
    if (!isActiveAndEnabled() || verts.empty()) return;
    if (GradientType != Type::Vertical && GradientType != Type::Horizontal) return;
    const bool vertical = GradientType == Type::Vertical;
    auto coord = [vertical](const eng::UIVertex& v) { return vertical ? v.position.y : v.position.x; };
    const std::vector<eng::UIVertex> list(verts.begin(), verts.end());
    float lo = coord(list.front()), hi = lo;
    for (const eng::UIVertex& v : list) {
        lo = std::min(lo, coord(v));
        hi = std::max(hi, coord(v));
    }
    const float span = hi - lo;
    const eng::Color32 start = eng::Color32::From(StartColor), end = eng::Color32::From(EndColor);
    for (size_t i = 0; i < list.size(); ++i) {
        // A flat mesh (every vertex on one line) has no span: it takes the start of the blend.
        const float along = span > 0 ? (coord(list[i]) - lo) / span : 0.0f;
        // With Offset 0.25 a vertex three quarters along gets t = 0.5, and the first quarter gets
        // t = 0, plain EndColor. The clamp also keeps Blend's result within a byte.
        const float t = std::clamp(along - Offset, 0.0f, 1.0f);
        eng::UIVertex v = list[i];
        v.color = {Blend(end.r, start.r, t), Blend(end.g, start.g, t), Blend(end.b, start.b, t),
                   Blend(end.a, start.a, t)};
        verts[i] = v;
    }
}
