// Bursts its confetti with a pop every five seconds or so.
#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"

class ConfetiSoundManager : public eng::Behaviour {
    ROLLIVAN_COMPONENT(ConfetiSoundManager)
public:
    eng::Ref<eng::AudioSource> SesCal;
    eng::Ref<eng::ParticleSystem> Particle;
    eng::AssetPath ConfettiClip;
    float timer = 5;

    static void Reflect(eng::FieldTable<ConfetiSoundManager>& t);
    void Awake() override;
    void Update() override;
};
