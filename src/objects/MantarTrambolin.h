// A mushroom that throws the ball towards its target marker at JumpForce.
#pragma once
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class MantarTrambolin : public eng::Behaviour {
    ROLLIVAN_COMPONENT(MantarTrambolin)
public:
    eng::Animator* Animator = nullptr;
    eng::AssetPath TrambolinClip;
    eng::AudioSource* SesCal = nullptr;
    float JumpForce = 12;
    eng::Ref<eng::SceneObject> Target;

    static void Reflect(eng::FieldTable<MantarTrambolin>& t);
    void Start() override;
    void OnTriggerEnter2D(eng::Collider* other) override;
    bool InvokeMethod(const std::string& name) override;

    // Animation event at the end of the bounce.
    void TrambolinAnimFinish();
};
