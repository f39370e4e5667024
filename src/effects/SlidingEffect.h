// Marks the sliding dust of the ball; it has no behaviour of its own.
#pragma once
#include "engine/core/Component.h"

class SlidingEffect : public eng::Behaviour {
    ROLLIVAN_COMPONENT(SlidingEffect)
};
