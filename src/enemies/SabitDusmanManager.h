// Makes its object hurt the ball: a contact with it, or the ball entering it if it is a
// trigger, costs the ball one hit and throws it up and away. Hazards (spikes, saws, traps)
// carry it on their bodies or parts; they are not enemies, so nothing can kill them.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class SabitDusmanManager : public eng::Behaviour {
    ROLLIVAN_COMPONENT(SabitDusmanManager)
public:
    static void Reflect(eng::FieldTable<SabitDusmanManager>&) {}

    void OnCollisionEnter2D(const eng::Collision& c) override;
    void OnTriggerEnter2D(eng::Collider* other) override;

private:
    void HurtBall(eng::SceneObject* other);
};
