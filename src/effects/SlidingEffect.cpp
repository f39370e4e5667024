/*
 * Registers the component with the engine and adds no logic.
 */
#include "effects/SlidingEffect.h"

ROLLIVAN_REGISTER(SlidingEffect)
