// Marks a particle effect that is removed on a timer by its owner; no behaviour of its own.
#pragma once
#include "engine/core/Component.h"

class PEDestoryTimed : public eng::Behaviour {
    ROLLIVAN_COMPONENT(PEDestoryTimed)
};
