// A health kit: thrown up when it appears, blinking after 5 s, gone after 8 s unless the
// ball takes it first. Taking it gives one heart back, never above full health.
#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/physics/Rigidbody.h"

class CanKitScript : public eng::Behaviour {
    ROLLIVAN_COMPONENT(CanKitScript)
public:
    eng::AssetPath Caneffekt;  // the pickup effect
    eng::Animator* canim = nullptr;
    eng::Rigidbody* rb = nullptr;
    int MinVerilecekCan = 1;
    int MaksVerilecekCan = 1;
    bool taken = false;

    static void Reflect(eng::FieldTable<CanKitScript>& t);
    void Start() override;
    void OnCollisionEnter2D(const eng::Collision& c) override;

    eng::Routine Life();

private:
    static void GiveHeart();
};
