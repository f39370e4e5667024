// A flag the ball passes once: from then on the ball revives here.
#pragma once
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class CheckPoint : public eng::Behaviour {
    ROLLIVAN_COMPONENT(CheckPoint)
public:
    eng::Ref<eng::Animator> Anim;
    eng::Ref<eng::SceneObject> CheckPointTrans;
    eng::Ref<eng::AudioSource> SesCal;
    eng::AssetPath CheckPointClip;
    bool isCheckPointActive = false;

    static void Reflect(eng::FieldTable<CheckPoint>& t);
    void Start() override;
    void OnTriggerEnter2D(eng::Collider* other) override;
};
