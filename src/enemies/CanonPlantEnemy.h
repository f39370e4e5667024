// The cannon plant: rooted where it was placed, it decides every fireRate seconds whether
// to fire (optionally only while its sight ray sees the ball) and sets its fire trigger;
// its fire animation then calls FirePlant at the frame the seed leaves. It spits sideways
// or, in its vertical pose, up (down when hung upside down); the hard one aims at a ball
// more than 3 units ahead. One stomp kills it.
#pragma once
#include "enemies/EnemyContract.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class CanonPlantEnemy : public eng::Behaviour, public enemies::Enemy {
    ROLLIVAN_COMPONENT(CanonPlantEnemy)
public:
    static void Reflect(eng::FieldTable<CanonPlantEnemy>& t);

    float fireRate = 2;     // seconds between fire decisions
    float fireSpeed = 5;    // impulse given to a seed
    float PlayerSeeRange = 8;
    bool dikeyPozisyon = false;  // vertical pose: fires up (down at a negative y scale)
    bool sagaYatik = false;      // horizontal pose facing right
    bool HardEnemy = false;      // aims at a ball ahead
    bool isLoopFire = true;      // fires at all
    bool isSeePlayerFire = false;  // fires only while the sight ray sees the ball
    bool isDeath = false;
    eng::AssetPath DeathEffect;
    eng::AssetPath DeathClip;
    eng::AssetPath OdulText;
    eng::AudioSource* SesCal = nullptr;
    eng::AssetPath FireClip;
    eng::Ref<eng::SceneObject> firePosition;  // the muzzle
    eng::Animator* Animator = nullptr;
    int ZeminPlayerLayer = 0;
    eng::AssetPath seedAmmo;
    eng::Ref<eng::SceneObject> PlayerPosition;
    float fireTimer = 0;
    eng::Vec2 moveDirection;
    bool enemyAttackAI = false;
    int firePos = -1;

    void Start() override;
    void Update() override;
    void CheckPlayerAndFire(float direction);
    // Called by the fire animation at the frame the seed leaves.
    void FirePlant();
    void EnemyKill(int i) override;
    bool InvokeMethod(const std::string& name) override;

private:
    const char* PoseName() const;
    // Whether the plant faces right: its pose, mirrored by a negative x scale.
    bool FacesRight() const;
    // The aiming test: true (and moveDirection set) when the ball is more than 3 units ahead.
    bool AimAtBall();
    eng::SceneObject* SpawnSeed(float rotation);
};
