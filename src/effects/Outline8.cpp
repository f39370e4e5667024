/*
 * Chains eight shadow passes, each over the range the one before left, skipping the zero offset.
 */
#include "effects/Outline8.h"

ROLLIVAN_REGISTER(Outline8)

void Outline8::ModifyVertices(std::vector<eng::UIVertex>& verts) {
    if (!isActiveAndEnabled()) return;
    const size_t n = verts.size();
    // Room for the final size up front saves regrowing: 4 vertices need 36.
    if (verts.capacity() < 9 * n) verts.reserve(9 * n);
    const eng::Color32 color = eng::Color32::From(effectColor);
    size_t start = 0, end = n;
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j)
            if (i != 0 || j != 0) ChainShadow(verts, color, start, end, effectDistance.x * i, effectDistance.y * j);
}
