// Chooses how fast an in-and-out spike's animation cycles.
#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"

class InCikDikenAnimController : public eng::Behaviour {
    ROLLIVAN_COMPONENT(InCikDikenAnimController)
public:
    // While this is true it overrides the three flags below, and Start sets no animator boolean.
    bool DefaultDiken = true;
    // Start passes each flag's name as the animator's boolean, so the two must match.
    bool KD1sn = false;
    bool KD2sn = false;
    bool KD3sn = false;
    eng::Animator* Animator = nullptr;

    static void Reflect(eng::FieldTable<InCikDikenAnimController>& t);
    void Start() override;
};
