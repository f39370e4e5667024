/*
 * Registers the component with the engine and adds no logic.
 */
#include "effects/PEDestoryTimed.h"

ROLLIVAN_REGISTER(PEDestoryTimed)
