/*
 * Moves the snake along its floor, or lets it idle while the ball is far off. CheckWalls sets the
 * heading from its rays, and the movement update carries the snake along it. With distanceMove
 * set, the horizontal distance to the ball chooses between moving and Idle, which share idleTimer:
 * moving clears it and Idle refills it.
 */
#include "enemies/SnakeEnemy.h"

#include <cmath>

#include "core/Ball.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"

ROLLIVAN_REGISTER(SnakeEnemy)

namespace {
constexpr float kWallRay = 1.25f, kGroundRay = 1.1f, kBackRay = 10;
constexpr float kIdleLookEvery = 10;
}  // namespace

void SnakeEnemy::Reflect(eng::FieldTable<SnakeEnemy>& t) {
    ReflectWalker(t);
    t.FIELD(distanceMove).FIELD(distanceWithCharacter).FIELD(coll).FIELD(distanceAttackMeter).FIELD(idleTimer);
}

void SnakeEnemy::CheckWalls(float s) {
    eng::QueryBatch probes;  // the rays only look: the world is brought up to date once
    eng::RaycastHit wall = eng::Physics::Raycast(ProbeCentre(), Forward(s), kWallRay, WallLayer);
    eng::RaycastHit ground =
        eng::Physics::Raycast(ProbeFoot() + eng::Vec2(-0.5f, 0), eng::Vec2::Down(), kGroundRay, WallLayer);
    // The hard snake also looks behind itself, and a live ball within 10 units turns it round. For
    // the others the && skips this ray.
    if (HardEnemy && SeesLiveBall(eng::Physics::Raycast(transform()->position().xy(), Backward(s), kBackRay, PlayerLayer)))
        isWalkingLeft = !isWalkingLeft;
    TurnAtWallOrEdge(bool(wall), bool(ground));
}

void SnakeEnemy::updateEnemyMovementAndAnimation() {
    if (isDeath) return;
    FaceTravel();
    float step = WalkSpeed * eng::Time::deltaTime();
    if (!distanceMove) {
        if (Animator) Animator->SetBool("isMove", true);
        MoveInOwnFrame(Direction * step);
        return;
    }
    core::Ball* ball = core::Ball::Current();
    // Only x counts, so a ball high above is still near. Without a ball the huge distance sends
    // the snake to Idle.
    distanceAttackMeter = ball ? std::fabs(transform()->position().x - ball->Position().x) : 1e9f;
    if (distanceAttackMeter < distanceWithCharacter) {
        if (Animator) {
            Animator->SetBool("isMove", true);
            Animator->SetBool("isIdle2", false);
        }
        MoveInOwnFrame(Direction * step);
        // An empty timer makes Idle choose a look on its first update after a move, which also
        // switches isMove off.
        idleTimer = 0;
        return;
    }
    Idle();
}

// Far from the ball: stand, and now and then change between the two idle looks.
void SnakeEnemy::Idle() {
    if (idleTimer <= 0) {
        if (Animator) {
            Animator->SetBool("isMove", false);
            Animator->SetBool("isIdle2", eng::Random::Range(0, 2) == 0);
        }
        idleTimer = kIdleLookEvery;
    }
    idleTimer -= eng::Time::deltaTime();
}

void SnakeEnemy::EnemyKill(int i) {
    if (isDeath) return;
    // coll is a collider named by the scene, and it may be unset.
    if (coll) coll->setEnabled(false);
    CommonDeath(i, transform()->position() + eng::Vec3(0.25f, 0.65f, 0));
}
