/*
 * Each frame the bat first flies by its current state, then casts rays from where it now is and
 * sets the state for the next frame. isFlyUp holds the side it flies to, FlyRun and runTimer the
 * chase, and turnTimer the delay between turns at walls. A collision with the ball hurts and
 * throws the ball, while EnemyKill ends the bat and stops both paths through isDeath.
 */
#include "enemies/BatEnemy.h"

#include <cmath>

#include "core/Ball.h"
#include "effects/EntityRenderer.h"
#include "enemies/KillReward.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

ROLLIVAN_REGISTER(BatEnemy)

namespace {
constexpr int kReward = 250;
constexpr float kFarWallRay = 1.6f, kNearWallRay = 1.35f, kSightRay = 10, kGroundRay = 0.6f, kBackRay = 10;
constexpr float kChaseSeconds = 10, kAnimEvery = 10, kChaseMouthAt = 5;
constexpr float kTurnOnBallBehindBelow = 0.85f;

// Having no current ball counts as alive, so the turns that ask this still happen without one.
bool BallAlive() {
    core::Ball* ball = core::Ball::Current();
    return !(ball && ball->IsDead());
}
bool HitsTag(const eng::RaycastHit& ray, const char* tag) { return ray && ray.collider->CompareTag(tag); }
}  // namespace

void BatEnemy::Reflect(eng::FieldTable<BatEnemy>& t) {
    t.FIELD(contraFlying).FIELD(FlySpeed).FIELD(FlyRunSpeed).FIELD(TurnTime).FIELD(HardEnemy).FIELD(FlyRun)
        .FIELD(distanceWithCharacter).FIELD(batEye).FIELD(isDeath).FIELD(DeathEffect).FIELD(DeathClip).FIELD(OdulText)
        .FIELD(ZeminLayer).FIELD(PlayerLayer).FIELD(merkezTransform).FIELD(isFlyUp).FIELD(Coll).FIELD(runTimer)
        .FIELD(turnTimer).FIELD(animTimer).FIELD(animValue);
}

void BatEnemy::Start() {
    Rb = GetComponent<eng::Rigidbody>();
    PlayerPosition = eng::Scene::Current().FindWithTag("Player");
    SesCal = GetComponent<eng::AudioSource>();
    eng::Vec3 p = transform()->position();
    transform()->setPosition(eng::Vec3(p.x, p.y, eng::Random::Range(1.0f, 10.0f)));
    Animator = GetComponent<eng::Animator>();
    if (auto* r = GetComponent<EntityRenderer>()) r->SetSortingOrder(eng::Random::Range(15, 30));
    // The unmirrored scale: facing mirrors its x.
    PlayerScale = transform()->localScale();
    // A bat placed mirrored has a negative x here; without its sign, positive x can stand for
    // flying left in FlyAndAnimation.
    PlayerScale.x = std::fabs(PlayerScale.x);
    // Up to 0.2 is added to each speed, so bats with equal settings drift apart.
    FlySpeed = eng::Random::Range(FlySpeed, FlySpeed + 0.2f);
    FlyRunSpeed = eng::Random::Range(FlyRunSpeed, FlyRunSpeed + 0.2f);
}

void BatEnemy::Update() {
    if (isDeath) return;
    if (contraFlying) FlyAndAnimation();
    // Must come after FlyAndAnimation, which may have just mirrored the scale: its sign tells the
    // rays which way is ahead.
    CheckWalls(transform()->localScale().x);
}

eng::Vec2 BatEnemy::Centre() const {
    return (merkezTransform ? merkezTransform->transform() : *transform()).position().xy();
}

void BatEnemy::MoveInOwnFrame(eng::Vec2 v) {
    eng::Vec2 d = eng::Rotate(v, transform()->rotation());
    transform()->Translate(eng::Vec3(d.x, d.y, 0));
}

void BatEnemy::ShowMouth(bool upDown, bool openMouth, bool openMouthUpDown) {
    if (!Animator) return;
    Animator->SetBool("isUpDown", upDown);
    Animator->SetBool("isOpenMouth", openMouth);
    Animator->SetBool("isOpenMouthUpDown", openMouthUpDown);
}

void BatEnemy::FlyAndAnimation() {
    eng::Vec3 s = PlayerScale;
    if (!isFlyUp) s.x = -s.x;
    if (transform()->localScale() != s) transform()->setLocalScale(s);
    // isFlyUp chooses a side, not a height: true flies left with the plain scale, false flies
    // right with x mirrored.
    Direction = isFlyUp ? eng::Vec2(-1, 0) : eng::Vec2(1, 0);
    MoveInOwnFrame(Direction * ((FlyRun ? FlyRunSpeed : FlySpeed) * eng::Time::deltaTime()));

    // A chasing bat opens its mouth every 5 s.
    if (animTimer <= kChaseMouthAt && FlyRun) {
        // Counting from 10 down to 5 gives the 5 seconds, and the reset keeps the idle branch
        // below from running during a chase. The draw is 0 or 1, so one of the two open-mouth
        // flags is set.
        animTimer = kAnimEvery;
        animValue = eng::Random::Range(0, 2);
        ShowMouth(false, animValue == 0, animValue == 1);
    }
    if (animTimer <= 0) {
        animTimer = kAnimEvery;
        animValue = eng::Random::Range(0, 4);
        // A draw of 3 matches none of these and clears all three flags.
        ShowMouth(animValue == 0, animValue == 1, animValue == 2);
        return;
    }
    animTimer -= eng::Time::deltaTime();
}

void BatEnemy::CheckWalls(float s) {
    float dt = eng::Time::deltaTime();
    // The scale is positive when flying left, so ahead is −s: a scale of 0.5 gives (−1, 0).
    eng::Vec2 from = Centre(), forward = eng::Vec2(-s, 0).Normalized();
    eng::QueryBatch probes;  // between the rays only its transform moves, which the batch sees
    eng::RaycastHit far = eng::Physics::Raycast(from, forward, kFarWallRay, ZeminLayer);
    eng::RaycastHit near = eng::Physics::Raycast(from, forward, kNearWallRay, ZeminLayer);
    eng::RaycastHit sight = eng::Physics::Raycast(from, forward, kSightRay, PlayerLayer);
    eng::RaycastHit ground = eng::Physics::Raycast(from, eng::Vec2::Down(), kGroundRay, ZeminLayer);

    // Ground within 0.6 below the centre lifts the bat at FlySpeed until the ray no longer reaches
    // it.
    if (HitsTag(ground, "Zemin")) MoveInOwnFrame(eng::Vec2(0, 1) * (FlySpeed * dt));
    if (HardEnemy) {
        eng::RaycastHit back =
            eng::Physics::Raycast(transform()->position().xy(), eng::Vec2(s, 0).Normalized(), kBackRay, PlayerLayer);
        // A hard bat turns on a ball behind it only with no wall ahead and the turn delay down to
        // 0.85 or less. With TurnTime 2, that rules it out for about 1.15 seconds after a turn at
        // a near wall.
        if (back && !far && !near && BallAlive() && HitsTag(back, "Player") && turnTimer <= kTurnOnBallBehindBelow) {
            isFlyUp = !isFlyUp;
            FlyRun = true;
            runTimer = kChaseSeconds;
        }
    }
    // A wall just within reach turns a bat whose delay has run out, without restarting it.
    if (far && !near && turnTimer <= 0 && BallAlive()) isFlyUp = !isFlyUp;
    // Only this turn restarts the delay. Otherwise the timer runs on below zero, and any value of
    // 0 or less means ready.
    if (turnTimer <= 0 && near) {
        isFlyUp = !isFlyUp;
        turnTimer = TurnTime;
    } else {
        turnTimer -= dt;
    }
    // Seeing the ball refills the chase to 10 seconds, and the time runs down only while the sight
    // ray hits nothing. A hit on something without the Player tag leaves the chase as it is.
    if (HitsTag(sight, "Player")) {
        FlyRun = true;
        runTimer = kChaseSeconds;
    } else if (!sight && FlyRun) {
        if (runTimer <= 0) FlyRun = false;
        else runTimer -= dt;
    }
}

// Contact with the ball: one hit, and the ball is thrown up and away from the bat.
void BatEnemy::OnCollisionEnter2D(const eng::Collision& c) {
    if (isDeath || !c.gameObject || !c.gameObject->CompareTag("Player")) return;
    core::Ball* ball = core::Ball::Current();
    if (!ball) return;
    ball->HealthDamage();
    // A ball to the right of the bat is pushed by +6.3 sideways; one to the left or exactly above
    // gets −6.3.
    ball->AddForce(ball->Position().x > transform()->position().x ? 6.3f : -6.3f, 5.2f);
}

// A bat pays for its kill even in a boss fight.
void BatEnemy::EnemyKill(int i) {
    if (isDeath) return;
    // Set first, so a second call cannot pay twice, and Update and the collision handler do
    // nothing while the bat vanishes.
    isDeath = true;
    if (Coll) Coll->setEnabled(false);
    enemies::VanishAndDestroy(*this, SesCal, DeathClip, 0.45f);
    eng::Vec3 p = transform()->position();
    if (!DeathEffect.empty()) eng::Scene::Current().Instantiate(DeathEffect.path, p + eng::Vec3(0.25f, 0.5f, 0), 0);
    // Any other i still kills the bat and shows its effect, but pays nothing.
    if (i == 0) enemies::PayKillReward(kReward, OdulText, p + eng::Vec3(0, 1, 0), transform()->rotation());
}
