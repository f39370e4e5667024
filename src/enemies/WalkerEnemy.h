// What every walking enemy has and does alike: its probe points, masks, speeds and clips,
// the set-up when it starts, facing its way of travel, the patrol probe's turn rule, hurting
// the ball on contact, the common death and the drowning. A walker class derives from it,
// lists these fields in its table with ReflectWalker, and adds its own rays, timings and
// animator names.
#pragma once
#include <string>

#include "enemies/EnemyContract.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace enemies {

constexpr int kKillReward = 250;
constexpr float kEnemySoundVolume = 0.55f;
// Seconds between the bubble and the death of a drowning walker.
constexpr double kDrownDelay = 0.3;

// A first-boss fight pays nothing for kills.
bool LevelBossInScene();

class WalkerEnemy : public eng::Behaviour, public Enemy {
public:
    bool isDeath = false;  // dead or drowning: it never moves again
    bool HardEnemy = false;  // also watches behind itself and turns on the ball
    float WalkSpeed = 1;
    float RunSpeed = 2;
    float TurnTime = 1.85f;  // seconds after a turn before the next turn at a wall or edge
    eng::Ref<eng::SceneObject> merkezTransform;  // where the forward rays start
    eng::Rigidbody* Rb = nullptr;
    eng::Animator* Animator = nullptr;
    bool isWalkingLeft = true;  // taken from the facing at start, flipped by the probe
    eng::Ref<eng::SceneObject> EnemyFoot;  // where the ground ray goes down from
    eng::AssetPath DeathEffect;
    int WallLayer = 0;
    eng::AudioSource* SesCal = nullptr;
    eng::AssetPath DeathClip;
    eng::AssetPath BubbleClip;
    eng::AssetPath OdulText;  // the floating reward text; its first child holds the text
    int PlayerLayer = 0;
    eng::Vec3 PlayerScale{1, 1, 1};  // the scale at start: facing mirrors its x
    eng::Vec2 Direction{-1, 0};
    float turnTimer = 1.85f;

    // When it first becomes active: SetUpWalker.
    void Start() override;
    // Each frame: the patrol probe along the current x scale, then the movement.
    void Update() override;
    void OnCollisionEnter2D(const eng::Collision& c) override;
    eng::Routine EnemyDrown() override;

    virtual void CheckWalls(float direction) = 0;
    virtual void updateEnemyMovementAndAnimation() = 0;

    // Lists the fields above, by name, into a walker class's table.
    template <class W>
    static void ReflectWalker(eng::FieldTable<W>& t);

protected:
    // `jitter`: the most added to the speeds at start; `randomZ`: start at a random depth.
    WalkerEnemy(float jitter, bool randomZ) : jitter_(jitter), randomZ_(randomZ) {}

    // The set-up when the object first becomes active: sorting order, references, depth,
    // facing (random in a boss fight), direction from the facing and the speed jitter.
    void SetUpWalker();
    // Mirrors the walker to its way of travel (the art faces left at a positive x scale).
    void FaceTravel();
    // Moves by v in the object's own frame: its rotation applies, its scale does not.
    void MoveInOwnFrame(eng::Vec2 v);
    // Forward is along (-s, 0) for an x scale s; backward the other way.
    static eng::Vec2 Forward(float s) { return eng::Vec2(-s, 0).Normalized(); }
    static eng::Vec2 Backward(float s) { return eng::Vec2(s, 0).Normalized(); }
    eng::Vec2 ProbeCentre() const;
    eng::Vec2 ProbeFoot() const;
    // The turn rule: at a wall or an edge turn, at most once per TurnTime.
    void TurnAtWallOrEdge(bool wallAhead, bool groundAhead);
    // A back ray that finds the ball, unless the ball is dead (a dead ball is never chased).
    static bool SeesLiveBall(const eng::RaycastHit& ray);
    // The common death; `effectAt` is where the death effect appears.
    void CommonDeath(int i, eng::Vec3 effectAt);

private:
    void VanishAndDestroy();
    float jitter_;
    bool randomZ_;
};

template <class W>
void WalkerEnemy::ReflectWalker(eng::FieldTable<W>& t) {
    t.FIELD(isDeath)
        .FIELD(HardEnemy)
        .FIELD(WalkSpeed)
        .FIELD(RunSpeed)
        .FIELD(TurnTime)
        .FIELD(merkezTransform)
        .FIELD(isWalkingLeft)
        .FIELD(EnemyFoot)
        .FIELD(DeathEffect)
        .FIELD(WallLayer)
        .FIELD(DeathClip)
        .FIELD(BubbleClip)
        .FIELD(OdulText)
        .FIELD(PlayerLayer)
        .FIELD(turnTimer);
}

}  // namespace enemies
