// An outline of shadow copies on a grid that spans ± effectDistance: halfSampleCountX
// and halfSampleCountY copies on each side of the centre (1..20 each).
#pragma once
#include "effects/ModifiedShadow.h"

class BoxOutline : public ModifiedShadow {
    ROLLIVAN_COMPONENT(BoxOutline)
public:
    static constexpr int maxHalfSampleCount = 20;

    static void Reflect(eng::FieldTable<BoxOutline>& t);

    int halfSampleCountX() const { return m_halfSampleCountX; }
    int halfSampleCountY() const { return m_halfSampleCountY; }
    void setHalfSampleCountX(int v);
    void setHalfSampleCountY(int v);

    void ModifyVertices(std::vector<eng::UIVertex>& verts) override;

private:
    int m_halfSampleCountX = 1;
    int m_halfSampleCountY = 1;
};
