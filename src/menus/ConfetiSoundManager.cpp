/*
 * Update counts timer down, fires sound and particles together at zero, then draws a new random
 * delay.
 */
#include "menus/ConfetiSoundManager.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

ROLLIVAN_REGISTER(ConfetiSoundManager)

void ConfetiSoundManager::Reflect(eng::FieldTable<ConfetiSoundManager>& t) {
    t.FIELD(ConfettiClip).FIELD(timer);
}

void ConfetiSoundManager::Awake() {
    SesCal = gameObject()->GetComponent<eng::AudioSource>();
    Particle = gameObject()->GetComponent<eng::ParticleSystem>();
}

void ConfetiSoundManager::Update() {
    // The frame that takes timer to zero or below still returns, so the burst comes on the next
    // Update.
    if (timer > 0) {
        timer -= eng::Time::deltaTime();
        return;
    }
    if (SesCal) SesCal->PlayOneShot(ConfettiClip, 0.65f);
    if (Particle) Particle->Play();
    timer = eng::Random::Range(4.88f, 5.25f);
}
