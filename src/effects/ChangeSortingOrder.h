// Puts its object's art on the main menu's wheel layer, above the wheel's backdrop.
#pragma once
#include "engine/core/Component.h"

class ChangeSortingOrder : public eng::Behaviour {
    ROLLIVAN_COMPONENT(ChangeSortingOrder)
public:
    void Start() override;
};
