#include "enemies/SabitDusmanManager.h"

#include "core/Ball.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"

ROLLIVAN_REGISTER(SabitDusmanManager)

void SabitDusmanManager::OnCollisionEnter2D(const eng::Collision& c) { HurtBall(c.gameObject); }

void SabitDusmanManager::OnTriggerEnter2D(eng::Collider* other) { HurtBall(other ? other->gameObject() : nullptr); }

// The walkers' contact rule: one hit, then a throw to (±6.3, 5.2) away from the hazard.
void SabitDusmanManager::HurtBall(eng::SceneObject* other) {
    if (!other || !other->CompareTag("Player")) return;
    core::Ball* ball = core::Ball::Current();
    if (!ball) return;
    ball->HealthDamage();
    ball->AddForce(ball->Position().x > transform()->position().x ? 6.3f : -6.3f, 5.2f);
}
