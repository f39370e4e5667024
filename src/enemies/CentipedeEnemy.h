// The centipede: lives in a hole in the ground and strikes out of it, straight up, to the
// right or to the left (a fixed side, or a random one each time). On a fixed rhythm it
// strikes forever; with isSeePlayerAttack it hides while the ball is away and, with the
// ball near, strikes every attackRepeatSecond, withdrawing for the last 2 s of each wait.
#pragma once
#include "enemies/EnemyContract.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

class CentipedeEnemy : public eng::Behaviour, public enemies::Enemy {
    ROLLIVAN_COMPONENT(CentipedeEnemy)
public:
    static void Reflect(eng::FieldTable<CentipedeEnemy>& t);

    bool attackDikey = false, attackSol = false, attackSag = false;  // up, left, right; none: random
    bool isSeePlayerAttack = false;  // strikes only while the ball is near
    float attackRepeatSecond = 3;
    float distanceAttackMeter = 5;
    float distanceWithCharacter = 0;  // the last measured distance to the ball
    bool isDeath = false;
    eng::AssetPath DeathEffect;
    eng::AssetPath DeathClip;
    eng::AssetPath OdulText;
    eng::Ref<eng::SceneObject> PlayerPosition;
    eng::Ref<eng::Collider> Coll;  // switched off at death
    float attackTimer = 0;         // to the next strike
    int randomAttackValue = 0;     // the last random strike: 0 up, 1 right, 2 left

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const eng::Collision& c) override;
    void EnemyKill(int i) override;

    // Picks the strike (the fixed one, else a random one) and shows it alone.
    void ChooseAttack();
    eng::Animator* Animator() const { return Animator_; }
    void distanceAttack();
    eng::Routine contraAttack();

private:
    void SetStrikes(bool up, bool right, bool left, bool hidden);

    eng::Animator* Animator_ = nullptr;
    eng::AudioSource* SesCal = nullptr;
};
