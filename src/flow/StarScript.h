// A star pickup: the exit door waits for all of them. Collected, it flies into the
// star spot of the head-up display and vanishes.
#pragma once
#include "engine/core/Component.h"

class StarScript : public eng::Behaviour {
    ROLLIVAN_COMPONENT(StarScript)
public:
    static inline int StarToAdd = 1;
    eng::AssetPath starsParticle;
    eng::Ref<eng::SceneObject> StarKonum;

    static void Reflect(eng::FieldTable<StarScript>& t);
    void Awake() override;
    void OnTriggerEnter2D(eng::Collider* other) override;

private:
    bool collected_ = false;
};
