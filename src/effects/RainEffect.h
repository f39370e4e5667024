// Rain on some level loads: the hidden rain object is shown in one load out of five.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class RainEffect : public eng::Behaviour {
    ROLLIVAN_COMPONENT(RainEffect)
public:
    eng::Ref<eng::SceneObject> RainEffectObj;

    static void Reflect(eng::FieldTable<RainEffect>& t);
    void Awake() override;

private:
    int value = 0;  // the draw, 0..4; 3 brings rain
};
