#include "enemies/HedgehogEnemy.h"

#include "core/Ball.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"

ROLLIVAN_REGISTER(HedgehogEnemy)

namespace {

constexpr float kLowRay = 0.5f;
constexpr float kHighRayRise = 0.2f;
constexpr float kHighRay = 0.4f;
constexpr float kSightRay = 10;
constexpr float kGroundRay = 0.9f;
constexpr float kBackRay = 10;
constexpr float kJumpRay = 4.25f;
constexpr float kAttackSeconds = 10;  // rolling goes on this long after the ball was last seen
constexpr float kJumpLock = 2;        // seconds between jumps
constexpr float kJumpEnds = 0.75f;    // the jump counts as over once the lock is down to this
constexpr float kRollBonus = 0.1f;    // rolling is a little faster than running

bool IsBall(const eng::RaycastHit& h) { return h && h.collider->CompareTag("Player"); }

bool BallDead() {
    core::Ball* ball = core::Ball::Current();
    return ball && ball->IsDead();
}

}  // namespace

HedgehogEnemy::HedgehogEnemy() : WalkerEnemy(/*speed jitter*/ 0.2f, /*random depth*/ false) {}

void HedgehogEnemy::Reflect(eng::FieldTable<HedgehogEnemy>& t) {
    t.FIELD(isRolling)
        .FIELD(isWalk)
        .FIELD(isRun)
        .FIELD(isAttack)
        .FIELD(isJump)
        .FIELD(xLHardEnemy)
        .FIELD(Goz)
        .FIELD(attackTimer)
        .FIELD(jumpTimer);
    ReflectWalker(t);
}

eng::Vec2 HedgehogEnemy::EyePoint() const { return (Goz ? Goz->transform() : *transform()).position().xy(); }

void HedgehogEnemy::SetAnim(bool walk, bool goToBall, bool rolling) {
    if (!Animator) return;
    Animator->SetBool("isWalk", walk);
    Animator->SetBool("isGoToBall", goToBall);
    Animator->SetBool("isRolling", rolling);
}

void HedgehogEnemy::CheckWalls(float s) {
    using eng::Physics;
    eng::Vec2 eye = EyePoint();
    eng::QueryBatch probes;  // the rays only look: the world is brought up to date once
    eng::RaycastHit low = Physics::Raycast(eye, Forward(s), kLowRay, WallLayer);
    eng::RaycastHit high = Physics::Raycast(eye + eng::Vec2(0, kHighRayRise), Forward(s), kHighRay, WallLayer);
    eng::RaycastHit sight = Physics::Raycast(eye, Forward(s), kSightRay, WallLayer);
    eng::RaycastHit ground = Physics::Raycast(ProbeFoot(), eng::Vec2::Down(), kGroundRay, WallLayer);

    if (HardEnemy) {
        eng::Vec2 self = transform()->position().xy();
        if (SeesLiveBall(Physics::Raycast(self, Backward(s), kBackRay, WallLayer))) {
            Flip();
            StartAttack();
        }
    } else if (xLHardEnemy) {
        if (SeesLiveBall(Physics::Raycast(eye, Backward(s), kBackRay, WallLayer))) {
            Flip();
            StartAttack();
        }
        TryJump(s, Physics::Raycast(eye, Forward(s), kJumpRay, WallLayer));
    }
    TurnAtStepWallOrEdge(low, high, bool(ground));
    if (IsBall(sight)) StartAttack();
    RollOrEndAttack();
}

void HedgehogEnemy::TryJump(float s, const eng::RaycastHit& jumpRay) {
    if (jumpTimer > 0 || !jumpRay) {
        jumpTimer -= eng::Time::deltaTime();
    } else if (IsBall(jumpRay) && eng::Random::Range(0, 2) == 0) {
        // A coin toss each frame until it jumps: forward by up to 1.88 × the x scale, and up.
        isJump = true;
        float forward = eng::Random::Range(0.0f, 1.88f);
        float up = eng::Random::Range(3.25f, 6.0f);
        if (Rb) Rb->setVelocity({-s * forward, up});
        jumpTimer = kJumpLock;
    }
    if (isJump && jumpTimer <= kJumpEnds) isJump = false;
}

// A step its high ray passes over turns it without restarting the delay; a wall its high
// ray hits, or an edge, turns it and restarts the delay (a wall over a ledge: both, which cancel).
void HedgehogEnemy::TurnAtStepWallOrEdge(const eng::RaycastHit& low, const eng::RaycastHit& high, bool groundAhead) {
    float dt = eng::Time::deltaTime();
    if (low && !high && turnTimer <= 0 && !BallDead() && !isJump && !IsBall(low)) Flip();
    if (!high && groundAhead) {
        turnTimer -= dt;
        return;
    }
    if (turnTimer > 0 || isJump) {
        turnTimer -= dt;
        return;
    }
    if (high && !IsBall(high)) {
        Flip();
        turnTimer = TurnTime;
    }
    if (!groundAhead) {
        Flip();
        turnTimer = TurnTime;
    }
}

void HedgehogEnemy::StartAttack() {
    isAttack = true;
    attackTimer = kAttackSeconds;
    if (!Animator) return;
    Animator->SetBool("isWalk", false);
    Animator->SetBool("isGoToBall", true);
}

void HedgehogEnemy::RollOrEndAttack() {
    if (!isAttack) return;
    if (attackTimer <= 0) {
        SetAnim(false, false, false);
        isAttack = false;
        isRolling = false;
        return;
    }
    if (!isRolling) return;  // still curling up
    SetAnim(false, false, true);
    MoveInOwnFrame(Direction * (RunSpeed + kRollBonus) * eng::Time::deltaTime());
    attackTimer -= eng::Time::deltaTime();
}

void HedgehogEnemy::updateEnemyMovementAndAnimation() {
    if (isDeath) return;
    FaceTravel();
    if (isAttack) return;  // the probe rolls it
    if (Animator) Animator->SetBool("isGoToBall", false);
    if (!isWalk && !isRun) return;
    if (isRolling) {
        SetAnim(false, false, true);
    } else if (Animator) {
        Animator->SetBool("isWalk", true);
    }
    MoveInOwnFrame(Direction * (isRun ? RunSpeed : WalkSpeed) * eng::Time::deltaTime());
}

void HedgehogEnemy::RollingActive() { isRolling = true; }

bool HedgehogEnemy::InvokeMethod(const std::string& name) {
    if (name != "RollingActive") return false;
    RollingActive();
    return true;
}

void HedgehogEnemy::EnemyKill(int i) {
    if (isDeath) return;
    CommonDeath(i, eng::Vec3(EyePoint(), transform()->position().z) + eng::Vec3(0, 0.3f, 0));
}
