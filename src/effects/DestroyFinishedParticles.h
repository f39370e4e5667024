// Removes a particle effect's object once the effect is over, or at once when it
// scrolls out of the camera's view.
#pragma once
#include "engine/core/Component.h"
#include "engine/render/ParticleSystem.h"

class DestroyFinishedParticles : public eng::Behaviour {
    ROLLIVAN_COMPONENT(DestroyFinishedParticles)
public:
    static void Reflect(eng::FieldTable<DestroyFinishedParticles>& t);
    void Start() override;
    void Update() override;

    // Whether any live particle, or the emitter itself, lies inside the camera's view.
    bool InCameraView() const;

private:
    eng::Ref<eng::ParticleSystem> thisParticleSystem;
    bool wasInView_ = false;
    bool removing_ = false;
    void Remove();
};
