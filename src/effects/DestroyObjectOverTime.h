// Counts its lifetime down frame by frame and removes its object once it runs out.
#pragma once
#include "engine/core/Component.h"

class DestroyObjectOverTime : public eng::Behaviour {
    ROLLIVAN_COMPONENT(DestroyObjectOverTime)
public:
    float lifetime = 1;  // seconds left

    static void Reflect(eng::FieldTable<DestroyObjectOverTime>& t);
    void Update() override;

private:
    bool removing_ = false;
};
