// A button that turns two parts to opposite angles while pressed and back when released.
#pragma once
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class PhysicsValueRotation : public eng::Behaviour {
    ROLLIVAN_COMPONENT(PhysicsValueRotation)
public:
    static void Reflect(eng::FieldTable<PhysicsValueRotation>& t);

    eng::Ref<eng::Animator> Animator;
    eng::Ref<eng::AudioSource> SesCal;
    std::vector<eng::AssetPath> ButtonClip;  // 0 press, 1 release
    std::vector<eng::Ref<eng::SceneObject>> PhysicsWoods;
    float RotationValue = 0;
    float RotationTime = 1;
    bool isActive = false;

    void OnTriggerEnter2D(eng::Collider* other) override;
    void OnTriggerExit2D(eng::Collider* other) override;

private:
    void TurnParts(float angle0, float angle1);
};
