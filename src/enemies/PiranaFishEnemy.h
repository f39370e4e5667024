// The piranha: either swims to and fro along a water channel, turning where its eye meets
// a "Zemin" wall (and dies when stranded out of the water for 12 s), or lurks in a pool
// and, every few seconds, leaps out at the ball when the ball is near. A lurking fish that
// finds itself out of the water at its checks leaps lower, and dies at the third in a row.
#pragma once
#include "enemies/EnemyContract.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

class PiranaFishEnemy : public eng::Behaviour, public enemies::Enemy {
    ROLLIVAN_COMPONENT(PiranaFishEnemy)
public:
    static void Reflect(eng::FieldTable<PiranaFishEnemy>& t);

    bool contraSwimming = false;       // swims to and fro (false: lurks and leaps)
    float FishSpeed = 1.5f;
    float distanceAttackMeter = 4;     // a lurking fish leaps when the ball is this near
    float distanceWithCharacter = 0;   // the last measured distance to the ball
    eng::Ref<eng::SceneObject> fishEye;  // where the rays start
    float XJump = 1;
    float YJump = 10;                  // lowered when the fish is found out of the water
    float ziplamaDonguSuresi = 4;      // pause between two checks of a lurking fish
    bool isDeath = false;
    eng::AssetPath DeathEffect;
    eng::AssetPath DeathClip;
    eng::AssetPath OdulText;
    eng::Ref<eng::SceneObject> PlayerPosition;
    int ZeminLayer = 0;
    int suLayer = 0;
    bool isSwimUp = true;              // swimming right (the art faces right at a positive x scale)
    float xValue = 0;                  // the sideways speed of the last leap
    int suSayac = 0;                   // checks in a row that found the lurking fish out of the water
    float suTimer = 0;                 // seconds the swimming fish has spent out of the water
    eng::Vec3 PlayerScale{1, 1, 1};
    eng::Vec2 Direction{1, 0};
    eng::RaycastHit ZeminControlRay, suControl;

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const eng::Collision& c) override;
    void EnemyKill(int i) override;

    void Swim();
    eng::Routine SwimJumping();

private:
    // The water check below the eye; true when it found water.
    bool InWater();
    // One check of the lurking fish; false when it died of being out of the water.
    bool CheckWaterBeforeLeap();
    void Leap();
    eng::Vec2 Eye() const;

    eng::Rigidbody* Rb = nullptr;
    eng::Animator* Animator = nullptr;
    eng::AudioSource* SesCal = nullptr;
};
