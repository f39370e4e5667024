// Chooses how fast a stone floor's animation cycles.
#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"

class TasZeminAnimatorController : public eng::Behaviour {
    ROLLIVAN_COMPONENT(TasZeminAnimatorController)
public:
    bool DefaultZemin = true;
    bool Zemin1Sn = false;
    bool Zemin05Sn = false;
    bool Zemin115Sn = false;
    // Not in the field table, unlike the four flags: it stays null until Start looks it up on this
    // same object.
    eng::Animator* Animator = nullptr;

    static void Reflect(eng::FieldTable<TasZeminAnimatorController>& t);
    void Start() override;
};
