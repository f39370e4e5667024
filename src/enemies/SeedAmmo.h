// A seed spat by a plant or a temple head: it hurts the ball it touches, bursts into one
// of two impact effects on the ground, walls and solid objects, and removes itself
// DestroyTime seconds after it was spat if it met nothing.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class SeedAmmo : public eng::Behaviour {
    ROLLIVAN_COMPONENT(SeedAmmo)
public:
    static void Reflect(eng::FieldTable<SeedAmmo>& t);

    float DestroyTime = 3;
    eng::AssetPath ImpactObject1;
    eng::AssetPath ImpactObject2;

    void Start() override;
    void OnTriggerEnter2D(eng::Collider* other) override;
    void OnCollisionEnter2D(const eng::Collision& c) override;
    // Whether a seed bursts on an object of this layer.
    static bool BurstsOn(int layer);

private:
    void Meet(eng::SceneObject* other);
    // Gone at once but for its object, which goes 0.15 s later.
    void Bang();
    bool burst_ = false;
};
