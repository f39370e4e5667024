// A movable body that kills the enemies it hits hard enough: falling onto them fast, or
// pressing on them with a heavy push however slowly. The enemy contract decides who dies.
#pragma once
#include "engine/core/Component.h"
#include "engine/physics/Rigidbody.h"

class PhysicsKill : public eng::Behaviour {
    ROLLIVAN_COMPONENT(PhysicsKill)
public:
    eng::Rigidbody* Rb = nullptr;

    static void Reflect(eng::FieldTable<PhysicsKill>& t);
    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const eng::Collision& c) override;
    void OnCollisionStay2D(const eng::Collision& c) override;

    // The squared speed the body had going into the step that made the contact.
    float ImpactSpeedSquared() const;

private:
    float speedSquaredBeforeStep_ = 0;
};
