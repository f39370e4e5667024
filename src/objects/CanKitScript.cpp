#include "objects/CanKitScript.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsTypes.h"
#include "player/PlayerHealth.h"

ROLLIVAN_REGISTER(CanKitScript)

namespace {
constexpr double kBlinkAfter = 5, kGoneAfterBlink = 3;
constexpr int kFullHealth = 3;
}  // namespace

void CanKitScript::Reflect(eng::FieldTable<CanKitScript>& t) {
    t.FIELD(Caneffekt).FIELD(MinVerilecekCan).FIELD(MaksVerilecekCan).FIELD(taken);
}

void CanKitScript::Start() {
    canim = GetComponent<eng::Animator>();
    rb = GetComponent<eng::Rigidbody>();
    // A push of one physics step: a throw up and a little to one side. Given as the
    // impulse it adds up to, so it also holds before the body is in the world.
    float a = float(eng::Random::Range(400, 750));
    eng::Vec2 force = eng::Vec2{eng::Random::Range(-0.26f, 0.26f), eng::Random::Range(0.68f, 1.25f)} * a;
    if (rb) rb->AddForce(force * eng::Time::fixedDeltaTime(), eng::ForceMode::Impulse);
    StartRoutine(Life());
}

eng::Routine CanKitScript::Life() {
    co_await eng::Wait(kBlinkAfter);
    if (canim) canim->SetBool("dikkat", true);
    co_await eng::Wait(kGoneAfterBlink);
    eng::Destroy(gameObject());
}

void CanKitScript::OnCollisionEnter2D(const eng::Collision& c) {
    if (taken || !c.gameObject || !c.gameObject->CompareTag("Player")) return;
    taken = true;
    if (!Caneffekt.empty()) eng::Scene::Current().Instantiate(Caneffekt.path, transform()->position(), 0);
    GiveHeart();
    eng::Destroy(gameObject());
}

// A heart of the present life comes back and shows again on the head-up display. With
// the double-health power-up the hearts count in halves that the kit leaves alone.
void CanKitScript::GiveHeart() {
    PlayerHealth* health = PlayerHealth::playerHealth;
    if (!health || health->isDead || health->isDrown || health->isDoubleHealth) return;
    if (health->currentHealth <= 0 || health->currentHealth >= kFullHealth) return;
    int heart = health->currentHealth;
    if (heart < int(health->HealthBarImage.size()) && health->HealthBarImage[size_t(heart)])
        health->HealthBarImage[size_t(heart)]->setEnabled(true);
    health->currentHealth += 1;
}
