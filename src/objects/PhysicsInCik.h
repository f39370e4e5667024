// Moves its object up and down for ever between its start and a local height.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ease.h"

class PhysicsInCik : public eng::Behaviour {
    ROLLIVAN_COMPONENT(PhysicsInCik)
public:
    float IlerlemeHizi = 1;      // seconds one way
    float IlerlemeMesafesi = 1;  // local Y it travels to
    eng::Ease HareketModu = eng::Ease::InOutSine;

    static void Reflect(eng::FieldTable<PhysicsInCik>& t);
    void Start() override;
};
