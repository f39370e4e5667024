// An outline of shadow copies on circleCount rings out to effectDistance (ellipses when
// its x and y differ): firstSample copies on the inner ring, sampleIncrement more on
// each further one, odd rings turned by half a step so the copies interleave.
#pragma once
#include "effects/ModifiedShadow.h"

class CircleOutline : public ModifiedShadow {
    ROLLIVAN_COMPONENT(CircleOutline)
public:
    static void Reflect(eng::FieldTable<CircleOutline>& t);

    int circleCount() const { return m_circleCount; }
    int firstSample() const { return m_firstSample; }
    int sampleIncrement() const { return m_sampleIncrement; }
    void setCircleCount(int v);
    void setFirstSample(int v);
    void setSampleIncrement(int v);

    void ModifyVertices(std::vector<eng::UIVertex>& verts) override;

private:
    int m_circleCount = 2;
    int m_firstSample = 4;
    int m_sampleIncrement = 2;
};
