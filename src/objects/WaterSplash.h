// One splash of water: a burst of drops sized by the splash's power and one sound. The
// water makes its splashes in advance and plays them in turn.
#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/render/ParticleSystem.h"

class WaterSplash : public eng::Behaviour {
    ROLLIVAN_COMPONENT(WaterSplash)
public:
    int plays = 0;       // how often this splash was used

    static void Reflect(eng::FieldTable<WaterSplash>& t);
    // Drops sized by `scale`, and `sound` once at `volume` and `pitch`.
    void Play(float scale, const eng::AssetPath& sound, float volume, float pitch);

private:
    eng::Vec2 baseSize_, baseSpeed_;  // the template's drops, taken at the first play
    bool sizeTaken_ = false;
};
