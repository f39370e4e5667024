/*
 * Registers the component with the engine and adds no logic.
 */
#include "effects/DestroyOnMobile.h"

ROLLIVAN_REGISTER(DestroyOnMobile)
