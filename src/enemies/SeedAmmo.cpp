/*
 * Bursts a spat seed and hurts the ball on contact. Trigger and collision messages both end in
 * Meet, which decides the burst by the other object's layer and the damage by its tag. Bang sets
 * burst_, after which Meet ignores further contacts, while Start's timed removal takes away a seed
 * that never burst.
 */
#include "enemies/SeedAmmo.h"

#include "core/Ball.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"

ROLLIVAN_REGISTER(SeedAmmo)

void SeedAmmo::Reflect(eng::FieldTable<SeedAmmo>& t) { t.FIELD(DestroyTime).FIELD(ImpactObject1).FIELD(ImpactObject2); }

void SeedAmmo::Start() { eng::Destroy(gameObject(), DestroyTime); }

// The ground, walls and solid objects (8, 4, 13, 14) and the ball (10).
bool SeedAmmo::BurstsOn(int layer) { return layer == 8 || layer == 10 || layer == 14 || layer == 13 || layer == 4; }

void SeedAmmo::OnTriggerEnter2D(eng::Collider* other) { Meet(other ? other->gameObject() : nullptr); }

void SeedAmmo::OnCollisionEnter2D(const eng::Collision& c) { Meet(c.gameObject); }

void SeedAmmo::Meet(eng::SceneObject* other) {
    if (!other || burst_) return;
    if (BurstsOn(other->layer)) {
        // A draw of 0 picks the first effect, anything else the second; an empty path gives a
        // burst without an effect.
        const eng::AssetPath& impact = eng::Random::Range(0, 2) == 0 ? ImpactObject1 : ImpactObject2;
        if (!impact.empty()) eng::Scene::Current().Instantiate(impact.path, transform()->position(), 0);
        Bang();
    }
    // Bang does not end this call, so a ball on layer 10 both bursts the seed and takes the hit.
    if (other->CompareTag("Player")) {
        core::Ball* ball = core::Ball::Current();
        if (!ball) return;
        ball->HealthDamage();
        ball->AddForce(ball->Position().x > transform()->position().x ? 6.3f : -6.3f, 5.2f);
    }
}

void SeedAmmo::Bang() {
    burst_ = true;
    if (auto* r = GetComponent<eng::SpriteRenderer>()) r->setEnabled(false);
    if (auto* rb = GetComponent<eng::Rigidbody>()) rb->setSimulated(false);
    if (auto* c = GetComponent<eng::Collider>()) c->setEnabled(false);
    eng::Destroy(gameObject(), 0.15f);
}
