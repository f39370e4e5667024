/*
 * Only registers the type, since the class has no logic to define.
 */
#include "objects/PhysicsEnemyKill.h"

ROLLIVAN_REGISTER(PhysicsEnemyKill)
