/*
 * Outlines a UI mesh by adding shifted copies of its vertices, one for each grid point except the
 * centre. The setters clamp the counts and mark the vertices dirty.
 */
#include "effects/BoxOutline.h"

#include <algorithm>

ROLLIVAN_REGISTER(BoxOutline)

void BoxOutline::Reflect(eng::FieldTable<BoxOutline>& t) {
    Shadow::Reflect(t);
    t.FIELD(m_halfSampleCountX).FIELD(m_halfSampleCountY);
}

void BoxOutline::setHalfSampleCountX(int v) {
    m_halfSampleCountX = std::clamp(v, 1, maxHalfSampleCount);
    SetVerticesDirty();
}

void BoxOutline::setHalfSampleCountY(int v) {
    m_halfSampleCountY = std::clamp(v, 1, maxHalfSampleCount);
    SetVerticesDirty();
}

void BoxOutline::ModifyVertices(std::vector<eng::UIVertex>& verts) {
    if (!isActiveAndEnabled()) return;
    // Scene data may hold any value; the grid needs at least one copy per side.
    const int hx = std::clamp(m_halfSampleCountX, 1, maxHalfSampleCount);
    const int hy = std::clamp(m_halfSampleCountY, 1, maxHalfSampleCount);
    const size_t n = verts.size();
    // Room for the original and its copies: hx = hy = 1 gives a 3 by 3 grid, so 9 * n.
    const size_t needed = size_t(2 * hx + 1) * n * size_t(2 * hy + 1);
    if (verts.capacity() < needed) verts.reserve(needed);
    const eng::Color32 color = eng::Color32::From(effectColor);
    // Dividing by the count puts the outermost copies at the full distance: 4 with hx = 2 gives
    // offsets -4, -2, 0, 2, 4.
    const float stepX = effectDistance.x / hx, stepY = effectDistance.y / hy;
    size_t start = 0, end = n;
    for (int x = -hx; x <= hx; ++x)
        for (int y = -hy; y <= hy; ++y)
            if (x != 0 || y != 0) ChainShadow(verts, color, start, end, stepX * x, stepY * y);
}
