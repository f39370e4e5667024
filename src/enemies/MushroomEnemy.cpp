/*
 * Drives a walker that either hops all the time or, with distanceAttack on, sleeps until the ball
 * is near. updateEnemyMovementAndAnimation picks the facing and the animator flags, while the body
 * gets its speed in Movement, which InvokeMethod runs by name. CheckWalls flips isWalkingLeft at
 * walls, edges and, for a HardEnemy, a live ball behind. Waking is timed by isDormantTimer, filled
 * in Start and on each waking and run down once a frame.
 */
#include "enemies/MushroomEnemy.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

ROLLIVAN_REGISTER(MushroomEnemy)

namespace {

constexpr float kWallRay = 1.25f;
constexpr float kGroundRay = 1.25f;
constexpr float kBackRay = 10;
constexpr float kWakeUpSeconds = 1;  // from waking to the first hop

}  // namespace

MushroomEnemy::MushroomEnemy() : WalkerEnemy(/*speed jitter*/ 0.2f, /*random depth*/ true) {}

void MushroomEnemy::Reflect(eng::FieldTable<MushroomEnemy>& t) {
    t.FIELD(isMove)
        .FIELD(isDormant)
        .FIELD(distanceAttack)
        .FIELD(distanceAttackMeter)
        .FIELD(DormantSecond)
        .FIELD(PlayerPosition)
        .FIELD(isDormantTimer)
        .FIELD(distanceWithCharacter);
    ReflectWalker(t);
}

void MushroomEnemy::Start() {
    SetUpWalker();
    if (!PlayerPosition) PlayerPosition = eng::Scene::Current().FindWithTag("Player");
    // Filled at the start too, so a mushroom that begins beside the ball still waits a second
    // before isMove is set on the animator.
    isDormantTimer = DormantSecond;
}

void MushroomEnemy::CheckWalls(float s) {
    using eng::Physics;
    eng::QueryBatch probes;  // the rays only look: the world is brought up to date once
    eng::RaycastHit wall = Physics::Raycast(ProbeCentre(), Forward(s), kWallRay, WallLayer);
    eng::RaycastHit ground = Physics::Raycast(ProbeFoot(), eng::Vec2::Down(), kGroundRay, WallLayer);
    // It only turns on a ball behind it: a mushroom neither runs nor attacks.
    if (HardEnemy && SeesLiveBall(Physics::Raycast(transform()->position().xy(), Backward(s), kBackRay, PlayerLayer)))
        isWalkingLeft = !isWalkingLeft;
    TurnAtWallOrEdge(bool(wall), bool(ground));
}

void MushroomEnemy::updateEnemyMovementAndAnimation() {
    if (isDeath) return;
    if (!distanceAttack) {
        FaceTravel();
        if (Animator) Animator->SetBool("isMove", true);
        return;
    }
    SleepOrWake();
    // Runs down awake or asleep and stops at the first value below zero, so DormantSecond has to
    // be at least 1 for the test against DormantSecond - kWakeUpSeconds to pass.
    if (isDormantTimer >= 0) isDormantTimer -= eng::Time::deltaTime();
}

void MushroomEnemy::SleepOrWake() {
    // A mushroom placed with no ball in the scene sleeps until one turns up.
    if (!PlayerPosition) PlayerPosition = eng::Scene::Current().FindWithTag("Player");
    float d = PlayerPosition ? std::fabs(transform()->position().x - PlayerPosition->transform().position().x)
                             : INFINITY;
    distanceWithCharacter = d;
    if (d < distanceAttackMeter) {
        FaceTravel();
        // Waking happens once and refills the timer; with DormantSecond 6 the hop animation then
        // starts when the timer drops under 5, a second later.
        if (!isMove && isDormant) {
            isMove = true;
            isDormant = false;
            isDormantTimer = DormantSecond;
            if (Animator) Animator->SetBool("isDormant", false);
        } else if (isDormantTimer < DormantSecond - kWakeUpSeconds) {
            if (Animator) Animator->SetBool("isMove", true);
        }
        return;
    }
    if (Animator) {
        Animator->SetBool("isMove", false);
        Animator->SetBool("isDormant", true);
    }
    isMove = false;
    isDormant = true;
}

void MushroomEnemy::Movement() {
    // Replaces the whole velocity, so hops do not add up.
    if (Rb) Rb->setVelocity(WalkSpeed * Direction);
}

bool MushroomEnemy::InvokeMethod(const std::string& name) {
    if (name != "Movement") return false;
    Movement();
    return true;
}

void MushroomEnemy::EnemyKill(int i) {
    if (isDeath) return;
    CommonDeath(i, transform()->position() + eng::Vec3(0, 0.75f, 0));
}
