#include "objects/PhysicsKill.h"

#include <algorithm>

#include "enemies/EnemyContract.h"
#include "engine/physics/PhysicsTypes.h"

ROLLIVAN_REGISTER(PhysicsKill)

void PhysicsKill::Reflect(eng::FieldTable<PhysicsKill>&) {}

void PhysicsKill::Start() { Rb = GetComponent<eng::Rigidbody>(); }

// Remembered before the solver runs: by the time the contact is reported, the hit has
// already taken the body's speed away.
void PhysicsKill::FixedUpdate() {
    speedSquaredBeforeStep_ = Rb ? Rb->velocity().SqrLength() : 0;
}

float PhysicsKill::ImpactSpeedSquared() const {
    float now = Rb ? Rb->velocity().SqrLength() : 0;
    return std::max(now, speedSquaredBeforeStep_);
}

void PhysicsKill::OnCollisionEnter2D(const eng::Collision& c) {
    if (c.gameObject) enemies::CrushEnemy(c.gameObject, ImpactSpeedSquared());
}

void PhysicsKill::OnCollisionStay2D(const eng::Collision& c) {
    if (!c.gameObject || c.contacts.empty()) return;
    enemies::PressEnemy(c.gameObject, c.contacts.front().normalImpulse);
}
