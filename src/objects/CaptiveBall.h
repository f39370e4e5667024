// A captive ball in its cage: sad, with a help bubble that fades in and out. Freed by the
// cage breaking, it smiles, hops three times and vanishes in a puff, paying 500 coins and
// counting one captive fewer for the level's exit.
#pragma once
#include "core/Captive.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Tween.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

class CaptiveBall : public eng::Behaviour, public Captive {
    ROLLIVAN_COMPONENT(CaptiveBall)
public:
    eng::Rigidbody* Rb = nullptr;
    eng::Collider* Coll = nullptr;
    eng::Animator* Animator = nullptr;
    eng::AudioSource* SesCal = nullptr;
    eng::AssetPath CherryClip;
    eng::Ref<eng::SceneObject> Canvas;     // the help bubble as a whole
    eng::Ref<eng::SceneObject> HelpImage;  // the bubble; its first child is its text
    bool isCaptive = false;                // freed
    eng::AssetPath DestroyEffect;
    eng::AssetPath CoinTxt;
    float Timer = 3;
    int ziplamaadet = 0;  // hops since freed

    static constexpr int kReward = 500;

    static void Reflect(eng::FieldTable<CaptiveBall>& t);
    void Start() override;
    void Update() override;

    eng::Routine EsirKurtul();
    eng::Routine CaptiveHelp();

private:
    void FadeHelp(float alpha, float seconds);
    void Hop();
    void Vanish();
    bool punching_ = false;
};
