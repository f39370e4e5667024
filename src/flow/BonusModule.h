// A container of bonus star indicators; only hiding them does anything.
#pragma once
#include "engine/core/Component.h"

class BonusModule : public eng::Behaviour {
    ROLLIVAN_COMPONENT(BonusModule)
public:
    void Show(int starsAmount) {}
    void Hide();
};
