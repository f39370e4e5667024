// The bat: flies to and fro (or hovers in place), turns at walls, rises away from the
// ground beneath it, and speeds up for 10 s whenever it sees the ball ahead (a hard bat
// also turns on a ball behind it). Now and then it plays one of its mouth animations.
#pragma once
#include "enemies/EnemyContract.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

class BatEnemy : public eng::Behaviour, public enemies::Enemy {
    ROLLIVAN_COMPONENT(BatEnemy)
public:
    static void Reflect(eng::FieldTable<BatEnemy>& t);

    bool contraFlying = true;   // flies to and fro (false: hovers in place)
    float FlySpeed = 1.5f;      // cruising
    float FlyRunSpeed = 3;      // chasing
    float TurnTime = 2;         // after a turn at a near wall, before the next
    bool HardEnemy = false;     // also watches behind itself
    bool FlyRun = false;        // chasing
    float distanceWithCharacter = 0;  // kept for the scenes that set it; not used
    eng::Ref<eng::SceneObject> batEye;  // kept for the scenes that set it; not used
    bool isDeath = false;
    eng::AssetPath DeathEffect;
    eng::AssetPath DeathClip;
    eng::AssetPath OdulText;
    eng::Ref<eng::SceneObject> PlayerPosition;
    int ZeminLayer = 0;
    int PlayerLayer = 0;
    eng::Ref<eng::SceneObject> merkezTransform;  // where all the rays start
    bool isFlyUp = false;       // flying left (the art faces left at a positive x scale)
    eng::Ref<eng::Collider> Coll;  // switched off at death
    float runTimer = 5;         // seconds of chasing left
    float turnTimer = 1.85f;
    float animTimer = 10;       // to the next animation change
    eng::Vec3 PlayerScale{1, 1, 1};
    eng::Vec2 Direction{1, 0};
    int animValue = 0;          // the last random animation choice

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const eng::Collision& c) override;
    void EnemyKill(int i) override;

    void FlyAndAnimation();
    void CheckWalls(float s);

private:
    void ShowMouth(bool upDown, bool openMouth, bool openMouthUpDown);
    void MoveInOwnFrame(eng::Vec2 v);
    eng::Vec2 Centre() const;

    eng::Rigidbody* Rb = nullptr;
    eng::Animator* Animator = nullptr;
    eng::AudioSource* SesCal = nullptr;
};
