/*
 * Runs one of two fish, chosen by contraSwimming in Start. The swimmer is kinematic and is moved
 * by Swim from Update; the lurker is driven by the SwimJumping routine, which measures the
 * distance to the ball, checks for water, tilts, leaps and levels out. Both look for water through
 * InWater but count dryness apart: seconds in suTimer for the swimmer, checks in suSayac for the
 * lurker. Either count can end in EnemyKill, whose isDeath flag stops further hits, kills and
 * cycles.
 */
#include "enemies/PiranaFishEnemy.h"

#include <cmath>

#include "core/Ball.h"
#include "effects/EntityRenderer.h"
#include "enemies/KillReward.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/TransformTweens.h"
#include "engine/physics/Collider.h"

ROLLIVAN_REGISTER(PiranaFishEnemy)

namespace {
constexpr int kReward = 250;
constexpr float kWallRay = 0.7f, kWaterRay = 0.1f;
constexpr float kStrandedSeconds = 12;
}  // namespace

void PiranaFishEnemy::Reflect(eng::FieldTable<PiranaFishEnemy>& t) {
    t.FIELD(contraSwimming).FIELD(FishSpeed).FIELD(distanceAttackMeter).FIELD(distanceWithCharacter).FIELD(fishEye)
        .FIELD(XJump).FIELD(YJump).FIELD(ziplamaDonguSuresi).FIELD(isDeath).FIELD(DeathEffect).FIELD(DeathClip)
        .FIELD(OdulText).FIELD(ZeminLayer).FIELD(suLayer).FIELD(isSwimUp).FIELD(xValue).FIELD(suSayac).FIELD(suTimer);
}

void PiranaFishEnemy::Start() {
    Rb = GetComponent<eng::Rigidbody>();
    PlayerPosition = eng::Scene::Current().FindWithTag("Player");
    SesCal = GetComponent<eng::AudioSource>();
    Animator = GetComponent<eng::Animator>();
    if (auto* r = GetComponent<EntityRenderer>()) r->SetSortingOrder(eng::Random::Range(15, 30));
    if (contraSwimming) {
        if (Animator) Animator->SetBool("normalSwim", true);
        // Swim sets the position itself, so the body must not also fall or be pushed by the
        // simulation.
        if (Rb) Rb->setKinematic(true);
    } else {
        StartRoutine(SwimJumping());
    }
    // The unmirrored scale: a fish placed mirrored starts swimming left, not backwards.
    PlayerScale = transform()->localScale();
    // A placed x scale of -1 gives isSwimUp false and PlayerScale.x 1; Swim then writes -1 back
    // from those two.
    isSwimUp = PlayerScale.x > 0;
    PlayerScale.x = std::fabs(PlayerScale.x);
}

void PiranaFishEnemy::Update() {
    if (contraSwimming && !isDeath) Swim();
}

eng::Vec2 PiranaFishEnemy::Eye() const { return (fishEye ? fishEye->transform() : *transform()).position().xy(); }

bool PiranaFishEnemy::InWater() {
    suControl = eng::Physics::Raycast(Eye(), eng::Vec2::Down(), kWaterRay, suLayer);
    return bool(suControl);
}

// The wall ray looks back from the eye, so the fish turns once its eye has reached the wall.
void PiranaFishEnemy::Swim() {
    float dt = eng::Time::deltaTime();
    // Direction still holds the heading from before this frame; it is worked out again only after
    // the turn below.
    ZeminControlRay = eng::Physics::Raycast(Eye(), eng::Vec2(-Direction.x, 0), kWallRay, ZeminLayer);
    bool inWater = InWater();
    if (ZeminControlRay && ZeminControlRay.collider->CompareTag("Zemin")) isSwimUp = !isSwimUp;
    eng::Vec3 s = PlayerScale;
    if (!isSwimUp) s.x = -s.x;
    if (transform()->localScale() != s) transform()->setLocalScale(s);
    Direction = isSwimUp ? eng::Vec2(1, 0) : eng::Vec2(-1, 0);
    if (Animator) {
        Animator->SetBool("contraSwim", false);
        Animator->SetBool("normalSwim", true);
    }
    eng::Vec2 d = eng::Rotate(Direction * (FishSpeed * dt), transform()->rotation());
    transform()->Translate(eng::Vec3(d.x, d.y, 0));
    // One frame in water clears the timer, so the twelve seconds must be unbroken.
    if (inWater) {
        suTimer = 0;
        return;
    }
    suTimer += dt;
    if (suTimer >= kStrandedSeconds) {
        suTimer = 0;
        // Passing 0 means the reward is paid for a stranded fish too.
        EnemyKill(0);
    }
}

// Reached only once the ball is in range, so waits out of range do not count. From YJump 10, a
// second dry check in a row leaves 5 and the third kills the fish; a wet check clears the count
// but does not restore YJump.
bool PiranaFishEnemy::CheckWaterBeforeLeap() {
    if (InWater()) {
        suSayac = 0;
        return true;
    }
    ++suSayac;
    if (suSayac == 2) YJump *= 0.5f;
    if (suSayac >= 3) {
        YJump *= 2.0f / 3.0f;
        EnemyKill(0);
        suTimer = 0;
        return false;
    }
    return true;
}

void PiranaFishEnemy::Leap() {
    bool left = eng::Random::Range(0, 2) == 1;
    if (Animator) Animator->SetBool(left ? "normalSwim" : "contraSwim", true);
    xValue = left ? -XJump : XJump;
    if (Rb) Rb->setVelocity({xValue, eng::Random::Range(YJump, YJump + 0.25f)});
}

// The lurking fish's loop; it runs on the fish and ends with it.
eng::Routine PiranaFishEnemy::SwimJumping() {
    co_await eng::Wait(1.0f);
    while (!isDeath) {
        core::Ball* ball = core::Ball::Current();
        // With no ball the distance is huge, so the fish keeps waiting.
        distanceWithCharacter = ball ? std::fabs(transform()->position().x - ball->Position().x) : 1e9f;
        if (distanceWithCharacter >= distanceAttackMeter) {
            co_await eng::Wait(ziplamaDonguSuresi);
            continue;
        }
        if (!CheckWaterBeforeLeap()) co_return;
        eng::tween::Rotate(gameObject(), float(eng::Random::Range(-89, -42)), 0.7f);
        // Shorter than the 0.7 s tilt, so the fish leaps while still turning.
        co_await eng::Wait(0.5f);
        Leap();
        co_await eng::Wait(eng::Random::Range(1.0f, 1.75f));
        if (Animator) {
            Animator->SetBool("normalSwim", false);
            Animator->SetBool("contraSwim", false);
        }
        // Head down for the fall, then level again.
        eng::tween::Rotate(gameObject(), float(eng::Random::Range(45, 95)), 0.7f);
        co_await eng::Wait(0.5f);
        eng::tween::Rotate(gameObject(), float(eng::Random::Range(-12, 12)), 1.5f);
        co_await eng::Wait(ziplamaDonguSuresi);
    }
}

// Contact with the ball: one hit, and the ball is thrown up and away from the fish.
void PiranaFishEnemy::OnCollisionEnter2D(const eng::Collision& c) {
    if (isDeath || !c.gameObject || !c.gameObject->CompareTag("Player")) return;
    core::Ball* ball = core::Ball::Current();
    if (!ball) return;
    ball->HealthDamage();
    // The test is strict, so a ball at the same x is thrown left.
    ball->AddForce(ball->Position().x > transform()->position().x ? 6.3f : -6.3f, 5.2f);
}

// A piranha pays for its kill even in a boss fight.
void PiranaFishEnemy::EnemyKill(int i) {
    if (isDeath) return;
    isDeath = true;
    enemies::VanishAndDestroy(*this, SesCal, DeathClip, 0.45f);
    // The object outlives this call by 0.45 s, so its transform can still be read.
    eng::Vec3 p = transform()->position();
    if (!DeathEffect.empty()) eng::Scene::Current().Instantiate(DeathEffect.path, p + eng::Vec3(-0.5f, 0.5f, 0), 0);
    if (i == 0) enemies::PayKillReward(kReward, OdulText, p + eng::Vec3(0, 1, 0), transform()->rotation());
}
