// The turtle: patrols a floor, turns at walls and edges, runs once it sees the ball.
// The first stomp sends it into its shell (two hops, then a slide); a stomp in the
// shell kills it.
#pragma once
#include "enemies/EnemyContract.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"

class TurtleEnemy : public eng::Behaviour, public enemies::Enemy {
    ROLLIVAN_COMPONENT(TurtleEnemy)
public:
    static void Reflect(eng::FieldTable<TurtleEnemy>& t);

    bool isWalk = false;
    bool isRun = false;
    bool isDeath = false;
    bool isWait = false;
    bool isGoInShell = false;
    bool isComeOutShell = false;
    bool HardEnemy = false;
    float WalkSpeed = 1;
    float RunSpeed = 2;
    float inShellSecond = 5;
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

    // The patrol probe: wall, sight, ground and (hard variant) back rays.
    void CheckWalls(float direction);
    void updateEnemyMovementAndAnimation();
    // The shell's two hops, 0.85 s apart.
    eng::Routine siraliJump();
    // Animation event at the end of the come-out-of-shell clip.
    void comeOutShell();

    void EnemyKill(int i) override;
    eng::Routine EnemyDrown() override;

private:
    void SetAnim(bool comeOut, bool walk, bool goIn);
};
