/*
 * Outlines a UI mesh by adding copies of its vertices on concentric rings, working from the inner
 * ring outward. The setters and ModifyVertices apply the same lower limits.
 */
#include "effects/CircleOutline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

ROLLIVAN_REGISTER(CircleOutline)

void CircleOutline::Reflect(eng::FieldTable<CircleOutline>& t) {
    Shadow::Reflect(t);
    t.FIELD(m_circleCount).FIELD(m_firstSample).FIELD(m_sampleIncrement);
}

void CircleOutline::setCircleCount(int v) {
    m_circleCount = std::max(v, 1);
    SetVerticesDirty();
}

void CircleOutline::setFirstSample(int v) {
    m_firstSample = std::max(v, 2);
    SetVerticesDirty();
}

void CircleOutline::setSampleIncrement(int v) {
    m_sampleIncrement = std::max(v, 1);
    SetVerticesDirty();
}

void CircleOutline::ModifyVertices(std::vector<eng::UIVertex>& verts) {
    if (!isActiveAndEnabled()) return;
    // Scene data may hold values the setters would refuse; a ring of no copies divides by zero.
    const int C = std::max(m_circleCount, 1), F = std::max(m_firstSample, 2), I = std::max(m_sampleIncrement, 1);
    const size_t n = verts.size();
    // The ring sizes form an arithmetic series, plus 1 for the original: C = 2, F = 4, I = 2 gives
    // 4 + 6 + 1 = 11 times n.
    const size_t needed = size_t((I * (C - 1) + 2 * F) * C / 2 + 1) * n;
    if (verts.capacity() < needed) verts.reserve(needed);
    const eng::Color32 color = eng::Color32::From(effectColor);
    size_t start = 0, end = n;
    for (int c = 1; c <= C; ++c) {
        const int copies = F + (c - 1) * I;
        const double step = 2 * std::numbers::pi / copies;
        // Ring 1 with 4 copies has a step of 90 degrees and starts at 45; ring 2 starts at 0.
        double angle = c % 2 == 1 ? step * 0.5 : 0.0;
        // Radii grow evenly, so the last ring lies at the full effectDistance.
        const float rx = effectDistance.x / C * c, ry = effectDistance.y / C * c;
        for (int k = 0; k < copies; ++k) {
            ChainShadow(verts, color, start, end, rx * float(std::cos(angle)), ry * float(std::sin(angle)));
            angle += step;
        }
    }
}
