// A decoration that bobs up and down about the height it started at.
#pragma once
#include "engine/core/Component.h"

class FloatBehavior : public eng::Behaviour {
    ROLLIVAN_COMPONENT(FloatBehavior)
public:
    float floatStrength = 1;  // amplitude, world units

    static void Reflect(eng::FieldTable<FloatBehavior>& t);
    void Start() override;
    void Update() override;

private:
    float originalY = 0;
};
