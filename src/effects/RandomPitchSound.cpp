/*
 * Start draws a pitch between minPitch and maxPitch and sets it before playing; without an audio
 * source it does nothing.
 */
#include "effects/RandomPitchSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"

ROLLIVAN_REGISTER(RandomPitchSound)

void RandomPitchSound::Reflect(eng::FieldTable<RandomPitchSound>& t) {
    t.FIELD(minPitch).FIELD(maxPitch);
}

void RandomPitchSound::Start() {
    auto* source = GetComponent<eng::AudioSource>();
    if (!source) return;
    source->pitch = eng::Random::Range(minPitch, maxPitch);
    source->Play();
}
