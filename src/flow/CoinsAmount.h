// A label that counts up to a number, quickly at first and slowing near the end.
#pragma once
#include "engine/core/Component.h"

namespace eng { class Text; }

class CoinsAmount : public eng::Behaviour {
    ROLLIVAN_COMPONENT(CoinsAmount)
public:
    eng::Ref<eng::Text> label;
    float speed = 2;
    int amount = 0;
    int _currentAmount = 0;

    static void Reflect(eng::FieldTable<CoinsAmount>& t);
    void Update() override;
};
