// A button that turns a rigid body for as long as it is held down.
#pragma once
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/physics/Rigidbody.h"

class PhysicsButonRotation : public eng::Behaviour {
    ROLLIVAN_COMPONENT(PhysicsButonRotation)
public:
    static void Reflect(eng::FieldTable<PhysicsButonRotation>& t);

    eng::Ref<eng::Animator> Animator;
    eng::Ref<eng::AudioSource> SesCal;
    std::vector<eng::AssetPath> ButtonClip;  // 0 press, 1 release
    eng::Ref<eng::Rigidbody> PhysicsWood;
    float RotationValue = 0;  // the body turns 0.37 × this many degrees a physics step
    bool isActive = false;

    void FixedUpdate() override;
    void OnTriggerEnter2D(eng::Collider* other) override;
    void OnTriggerExit2D(eng::Collider* other) override;
};
