// A wooden cage holding a captive. The ball landing on it breaks it once: its planks fly
// apart and fade, the captive inside is freed, and the cage is gone.
#pragma once
#include <vector>

#include "core/Cage.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

class CaptiveCage : public eng::Behaviour, public Cage {
    ROLLIVAN_COMPONENT(CaptiveCage)
public:
    std::vector<eng::Ref<eng::SceneObject>> CageParts;  // planks: sprite, disabled box, body out of the world
    eng::Ref<eng::SceneObject> CaptiveBall;
    eng::AssetPath OdunKirilmaClip;
    eng::Ref<eng::AudioSource> SesCal;
    bool isCageActive = false;  // broken

    static void Reflect(eng::FieldTable<CaptiveCage>& t);
    // Started by the ball that lands on the cage, as the ball's own routine.
    eng::Routine CageBroken() override;

private:
    void ThrowPlank(eng::SceneObject* plank);
    void FadePlankBack(eng::SceneObject* plank);
};
