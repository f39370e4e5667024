// A marker with no fields and no behaviour: levels place it on objects to tag them.
#pragma once
#include "engine/core/Component.h"

class PhysicsEnemyKill : public eng::Behaviour {
    ROLLIVAN_COMPONENT(PhysicsEnemyKill)
public:
    static void Reflect(eng::FieldTable<PhysicsEnemyKill>&) {}
};
