/*
 * Runs ModifyVertices on a pooled copy of the mesh and copies the result back.
 */
#include "effects/ModifiedShadow.h"

#include "effects/ListPool.h"

ROLLIVAN_REGISTER(ModifiedShadow)

void ModifiedShadow::ModifyMesh(std::vector<eng::UIVertex>& verts) {
    if (!isActiveAndEnabled()) return;
    std::vector<eng::UIVertex>* list = ListPool<eng::UIVertex>::Get();
    list->assign(verts.begin(), verts.end());
    ModifyVertices(*list);
    verts.assign(list->begin(), list->end());
    ListPool<eng::UIVertex>::Release(list);
}

void ModifiedShadow::ModifyVertices(std::vector<eng::UIVertex>&) {}

void ModifiedShadow::ChainShadow(std::vector<eng::UIVertex>& verts, eng::Color32 color, size_t& start, size_t& end,
                                 float x, float y) const {
    ApplyShadow(verts, color, start, end, x, y);
    // The next range runs from the old end to the new size: if a pass over [0, 4) adds 4 vertices,
    // it is [4, 8).
    start = end;
    end = verts.size();
}
