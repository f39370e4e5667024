// The snail: the turtle's slower cousin. It never stands still, hops once in its shell
// and slides sooner.
#pragma once
#include "enemies/EnemyContract.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"

class SnailEnemy : public eng::Behaviour, public enemies::Enemy {
    ROLLIVAN_COMPONENT(SnailEnemy)
public:
    static void Reflect(eng::FieldTable<SnailEnemy>& t);

    bool isRun = false;
    bool isDeath = false;
    bool isWait = false;  // kept for the scenes; the snail always moves
    bool isGoInShell = false;
    bool isComeOutShell = false;
    bool HardEnemy = false;
    float WalkSpeed = 0.8f;
    float RunSpeed = 1.6f;
    float inShellSecond = 6;
    float TurnTime = 1.85f;
    eng::Ref<eng::SceneObject> merkezTransform;
    eng::Rigidbody* Rb = nullptr;
    eng::Animator* Animator = nullptr;
    bool isWalkingLeft = true;
    eng::Ref<eng::SceneObject> EnemyFoot;
    eng::AssetPath DeathEffect;
    int WallLayer = 0;
    eng::AudioSource* SesCal = nullptr;
    eng::AssetPath DeathClip;
    eng::AssetPath BubbleClip;
    eng::AssetPath OdulText;
    int PlayerLayer = 0;
    eng::Vec3 PlayerScale{1, 1, 1};
    eng::Vec2 Direction{-1, 0};
    float inShellTimer = 5;
    float runTimer = 5;
    float turnTimer = 1.85f;

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const eng::Collision& c) override;
    bool InvokeMethod(const std::string& name) override;

    void CheckWalls(float direction);
    void updateEnemyMovementAndAnimation();
    // The shell's single hop.
    eng::Routine siraliJump();
    void comeOutShell();

    void EnemyKill(int i) override;
    eng::Routine EnemyDrown() override;

private:
    void SetAnim(bool comeOut, bool run, bool goIn);
};
