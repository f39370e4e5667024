// The base of the game's outlines: an engine shadow that hands the element's vertices,
// in a list borrowed from the list pool, to ModifyVertices and writes the result back.
// On its own it changes nothing; the outlines add their shadow copies in ModifyVertices.
#pragma once
#include <vector>

#include "engine/ui/Shadow.h"

class ModifiedShadow : public eng::Shadow {
    ROLLIVAN_COMPONENT(ModifiedShadow)
public:
    void ModifyMesh(std::vector<eng::UIVertex>& verts) override;
    virtual void ModifyVertices(std::vector<eng::UIVertex>& verts);

protected:
    // One shadow pass over the vertices the previous pass produced: the copy made by the
    // last pass sits at [previousEnd - passSize, previousEnd).
    void ChainShadow(std::vector<eng::UIVertex>& verts, eng::Color32 color, size_t& start, size_t& end, float x,
                     float y) const;
};
