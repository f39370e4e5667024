// Gives its body a kick up and to the right every 8 to 22 seconds.
#pragma once
#include "engine/core/Component.h"
#include "engine/physics/Rigidbody.h"

class AddForce : public eng::Behaviour {
    ROLLIVAN_COMPONENT(AddForce)
public:
    eng::Rigidbody* Rb = nullptr;
    float Timer = 0;
    float Power = 0;  // drawn once
    bool DusukGucUygula = true;

    static void Reflect(eng::FieldTable<AddForce>& t);
    void Start() override;
    void Update() override;
};
