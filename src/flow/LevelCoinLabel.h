// The head-up display's coin counter: the coins collected in this level so far.
#pragma once
#include "engine/core/Component.h"

namespace eng { class Text; }

class LevelCoinLabel : public eng::Behaviour {
    ROLLIVAN_COMPONENT(LevelCoinLabel)
public:
    eng::Ref<eng::Text> label;
    static void Reflect(eng::FieldTable<LevelCoinLabel>& t);
    void Update() override;

private:
    int shown_ = -1;
};
