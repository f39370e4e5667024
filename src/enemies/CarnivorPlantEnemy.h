// The carnivorous plant: rooted where it was placed, it snaps at the ball while the ball
// is within distanceAttackMeter horizontally (or all the time with contraAttack). Its
// bite animation swings a jaw that hurts; touching the plant hurts too. One stomp kills it.
#pragma once
#include "enemies/EnemyContract.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class CarnivorPlantEnemy : public eng::Behaviour, public enemies::Enemy {
    ROLLIVAN_COMPONENT(CarnivorPlantEnemy)
public:
    static void Reflect(eng::FieldTable<CarnivorPlantEnemy>& t);

    bool dikeyPozisyon = false;  // vertical pose
    bool contraAttack = false;   // bites all the time
    bool isSeePlayerAttack = false;  // kept for the scenes that set it; not used
    float distanceAttackMeter = 3;
    float distanceWithCharacter = 0;
    bool isDeath = false;
    eng::AssetPath DeathEffect;
    eng::AssetPath DeathClip;
    eng::AssetPath OdulText;
    eng::AudioSource* SesCal = nullptr;
    eng::Animator* Animator = nullptr;
    eng::Ref<eng::SceneObject> PlayerPosition;

    void Start() override;
    void Update() override;
    void CheckPlayerAndAttack();
    void OnCollisionEnter2D(const eng::Collision& c) override;
    void EnemyKill(int i) override;
};
