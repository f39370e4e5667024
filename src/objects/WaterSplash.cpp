/*
 * Restarts one reusable splash, scaling its particles from remembered base values, then plays an
 * optional sound with limited pitch and volume.
 */
#include "objects/WaterSplash.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"

ROLLIVAN_REGISTER(WaterSplash)

void WaterSplash::Reflect(eng::FieldTable<WaterSplash>& t) { t.FIELD(plays); }

void WaterSplash::Play(float scale, const eng::AssetPath& sound, float volume, float pitch) {
    ++plays;
    // A splash too big or too small to read is kept to a sensible size.
    float size = std::clamp(scale, 0.3f, 3.0f);
    if (auto* fx = GetComponent<eng::ParticleSystem>()) {
        // The base is taken once because scaling already scaled values would compound: two plays
        // at size 2 would give four times the start size.
        if (!sizeTaken_) baseSize_ = fx->startSize, baseSpeed_ = fx->startSpeed, sizeTaken_ = true;
        fx->startSize = baseSize_ * size;
        fx->startSpeed = baseSpeed_ * std::sqrt(size);
        fx->Stop(true);
        fx->Play();
    }
    auto* source = GetComponent<eng::AudioSource>();
    if (!source || sound.empty()) return;
    source->pitch = std::clamp(pitch, 0.25f, 4.0f);
    source->PlayOneShot(sound, std::clamp(volume, 0.0f, 1.0f));
}
