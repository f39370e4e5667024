// The temple head: a stone face built into a temple wall. Every fireRate seconds it decides
// whether to fire (always with isLoopFire, else only while its sight ray sees the ball)
// and picks its eyes (a pair of wooden stakes) or its mouth (a seed), at random with
// RandomFire; the fire animation calls FireEyes or FireMouth at the release frame. The
// hard one aims at a ball more than 3 units ahead. It cannot be killed: nothing in the
// game calls its EnemyKill, so it has no row in the enemy contract.
#pragma once
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class TempleShootingEnemy : public eng::Behaviour {
    ROLLIVAN_COMPONENT(TempleShootingEnemy)
public:
    static void Reflect(eng::FieldTable<TempleShootingEnemy>& t);

    float fireRate = 2;
    float fireSpeed = 5;
    float PlayerSeeRange = 8;
    bool HardEnemy = false;
    bool isLoopFire = true;  // fires without looking
    bool isSeePlayerFire = false;
    bool RandomFire = false;  // eyes or mouth at random at each shot
    bool eyesFire = true;     // without RandomFire: the eyes (false: the mouth)
    bool isDeath = false;
    eng::AssetPath DeathEffect;
    bool isLeft = true;  // faces left (x scale not negative)
    eng::AudioSource* SesCal = nullptr;
    eng::AssetPath DeathClip;
    eng::AssetPath FireClip;
    std::vector<eng::Ref<eng::SceneObject>> firePositionTransform;  // mouth, eye 1, eye 2
    eng::Animator* Animator = nullptr;
    int ZeminPlayerLayer = 0;
    eng::AssetPath seedAmmo;     // the mouth's projectile
    eng::AssetPath woodAmmoSol;  // the eyes' projectile drawn for a left-facing head
    eng::AssetPath woodAmmoSag;  // ... and for a right-facing one
    eng::AssetPath woodAmmoTemp;
    eng::Ref<eng::SceneObject> PlayerPosition;
    eng::AssetPath OdulText;
    float fireTimer = 0;
    eng::Vec2 moveDirection;
    bool enemyAttackAI = false;

    void Start() override;
    void Update() override;
    void CheckPlayerAndFire(float direction);
    // Animation events of the eye and mouth fire clips.
    void FireEyes();
    void FireMouth();
    void FirlatmaSesiCal();
    bool InvokeMethod(const std::string& name) override;
    void OnCollisionEnter2D(const eng::Collision& c) override;
    void EnemyKill(int i);

private:
    bool AimAtBall();
    float AimAngle() const;
    void Throw(const eng::AssetPath& prefab, eng::SceneObject* from, float rotation, eng::Vec2 impulse);
};
