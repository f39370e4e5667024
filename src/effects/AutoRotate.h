// A decoration that spins at a steady rate.
#pragma once
#include "engine/core/Component.h"

class AutoRotate : public eng::Behaviour {
    ROLLIVAN_COMPONENT(AutoRotate)
public:
    float speed = 0.1f;  // degrees a second

    static void Reflect(eng::FieldTable<AutoRotate>& t);
    void Update() override;

private:
    float angle = 0;  // kept for templates that name it
};
