// Removes its object a set time after it first becomes active (short-lived effects).
#pragma once
#include "engine/core/Component.h"

class DestroyAfterSeconds : public eng::Behaviour {
    ROLLIVAN_COMPONENT(DestroyAfterSeconds)
public:
    float lifetime = 1;

    static void Reflect(eng::FieldTable<DestroyAfterSeconds>& t);
    void Start() override;
};
