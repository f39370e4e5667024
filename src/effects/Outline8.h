// An outline of eight shadow copies, one in each neighbouring direction (the diagonals
// included), with the element itself drawn on top: n vertices become 9 n.
#pragma once
#include "effects/ModifiedShadow.h"

class Outline8 : public ModifiedShadow {
    ROLLIVAN_COMPONENT(Outline8)
public:
    void ModifyVertices(std::vector<eng::UIVertex>& verts) override;
};
