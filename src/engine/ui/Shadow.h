// A drop shadow: the element's mesh drawn once more in effectColor, offset by
// effectDistance (canvas units), underneath the element. useGraphicAlpha scales the
// shadow's alpha by each vertex's own alpha.
//
// ApplyShadow is the building block of outline effects: it appends a copy of the
// vertices [start, end) and turns the originals into the shadow, so the shadow stays
// underneath and the unshadowed copies come last. Chaining passes over the vertices the
// previous pass produced yields outlines of many copies.
#pragma once
#include "engine/ui/MeshEffect.h"

namespace eng {

class Shadow : public MeshEffect {
    ROLLIVAN_COMPONENT(Shadow)
public:
    // Templated so effects derived from Shadow can list these fields as their own.
    template <class T>
    static void Reflect(FieldTable<T>& t) {
        t.FIELD(effectColor)
            .FIELD(effectDistance)
            .FIELD(useGraphicAlpha);
    }

    Color effectColor{0, 0, 0, 0.5f};
    Vec2 effectDistance{1, -1};
    bool useGraphicAlpha = true;

    void ModifyMesh(std::vector<UIVertex>& verts) override;

protected:
    void ApplyShadow(std::vector<UIVertex>& verts, Color32 color, size_t start, size_t end, float x, float y) const;
};

}  // namespace eng
