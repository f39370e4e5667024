// An outline of four shadow copies at the diagonal offsets (±x, ±y) of effectDistance.
#pragma once
#include "engine/ui/Shadow.h"

namespace eng {

class Outline : public Shadow {
    ROLLIVAN_COMPONENT(Outline)
public:
    void ModifyMesh(std::vector<UIVertex>& verts) override;
};

}  // namespace eng
