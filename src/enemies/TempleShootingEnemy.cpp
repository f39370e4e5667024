/*
 * Times the temple head's shots, picks eyes or mouth and launches the projectiles. Update counts
 * fireTimer down and, when a shot is due, only sets an animator trigger. The projectile leaves
 * later, when the clip's event reaches FireEyes or FireMouth through InvokeMethod. Both try
 * AimAtBall on a hard head and otherwise shoot along the head's facing. The x scale gives that
 * facing throughout: a positive one means left, so horizontal directions are built from its
 * negative.
 */
#include "enemies/TempleShootingEnemy.h"

#include <cmath>

#include "core/Ball.h"
#include "effects/EntityRenderer.h"
#include "enemies/KillReward.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"

ROLLIVAN_REGISTER(TempleShootingEnemy)

namespace {

// How far ahead, in x, the ball must be before a hard head aims at it.
constexpr float kAheadBy = 3;
constexpr int kReward = 100;
constexpr float kPi = 3.14159265f;
constexpr float kFireVolume = 0.3f;
// The second eye's stake flies a little faster and higher than the first.
constexpr float kSecondEyeFaster = 0.03f, kSecondEyeHigher = 0.1f;
constexpr float kMouthLift = 0.05f;  // the mouth's seed rises a little

}  // namespace

void TempleShootingEnemy::Reflect(eng::FieldTable<TempleShootingEnemy>& t) {
    t.FIELD(fireRate).FIELD(fireSpeed).FIELD(PlayerSeeRange).FIELD(HardEnemy).FIELD(isLoopFire).FIELD(isSeePlayerFire)
        .FIELD(RandomFire).FIELD(eyesFire).FIELD(isDeath).FIELD(DeathEffect).FIELD(isLeft).FIELD(DeathClip)
        .FIELD(FireClip).FIELD(firePositionTransform).FIELD(ZeminPlayerLayer).FIELD(seedAmmo).FIELD(woodAmmoSol)
        .FIELD(woodAmmoSag).FIELD(woodAmmoTemp).FIELD(PlayerPosition).FIELD(OdulText).FIELD(fireTimer)
        .FIELD(moveDirection).FIELD(enemyAttackAI);
}

void TempleShootingEnemy::Start() {
    if (auto* r = GetComponent<EntityRenderer>()) r->SetSortingOrder(eng::Random::Range(18, 45));
    SesCal = GetComponent<eng::AudioSource>();
    Animator = GetComponent<eng::Animator>();
    fireTimer = fireRate;
    float s = transform()->localScale().x;
    // Worked out from the scale, so a value set in the scene is replaced; Start must run before
    // AimAtBall and FireEyes read it.
    isLeft = s >= 0;
    woodAmmoTemp = s < 0 ? woodAmmoSag : woodAmmoSol;
}

void TempleShootingEnemy::Update() { CheckPlayerAndFire(transform()->localScale().x); }

void TempleShootingEnemy::CheckPlayerAndFire(float direction) {
    if (fireTimer > 0) {
        fireTimer -= eng::Time::deltaTime();
        return;
    }
    // Refilled before the checks, so a look that finds no ball also costs a full wait: with
    // fireRate 2 the head looks about every 2 s.
    fireTimer = fireRate;
    if (!isLoopFire) {
        if (!isSeePlayerFire) return;
        // Normalised so that the size of the scale does not matter: a scale of 0.8 gives (-1, 0),
        // a look to the left.
        eng::Vec2 forward = eng::Vec2(-direction, 0).Normalized();
        eng::RaycastHit see =
            eng::Physics::Raycast(transform()->position().xy(), forward, PlayerSeeRange, ZeminPlayerLayer);
        // The ray reports what it meets first on the layers of ZeminPlayerLayer, so anything else
        // on them in front of the ball hides it.
        if (!see || !see.collider->CompareTag("Player")) return;
    }
    if (!Animator) return;
    // With RandomFire the draw decides and eyesFire is ignored.
    bool mouth = RandomFire ? eng::Random::Range(0, 2) == 1 : !eyesFire;
    Animator->SetTrigger(mouth ? "isFireMouth" : "isFireEyes");
}

// Returns whether the ball is far enough ahead to aim at and, if so, leaves the direction in
// moveDirection for AimAngle and the throws. On false moveDirection keeps its old value, so
// callers must test the result first.
bool TempleShootingEnemy::AimAtBall() {
    PlayerPosition = eng::Scene::Current().FindWithTag("Player");
    enemyAttackAI = false;
    if (!PlayerPosition) return false;
    eng::Vec3 ball = PlayerPosition->transform().position(), self = transform()->position();
    // A left-facing head at x 10 aims only at a ball left of x 7; one at x 7.5, or behind the
    // head, gets the straight shot.
    bool ahead = isLeft ? ball.x + kAheadBy < self.x : ball.x - kAheadBy > self.x;
    if (!ahead) return false;
    enemyAttackAI = true;
    eng::Vec3 d = ball - self;
    // Depth counts in the length: an offset of (-4, 0, 3) has length 5 and gives (-0.8, 0), so a
    // difference in z weakens the aimed impulse.
    float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    moveDirection = len > 0.00001f ? eng::Vec2(d.x / len, d.y / len) : eng::Vec2(0, 0);
    return true;
}

// In degrees, with 0 to the right and 90 straight up; atan2 keeps the signs, so a shot to the left
// gives 180.
float TempleShootingEnemy::AimAngle() const { return std::atan2(moveDirection.y, moveDirection.x) * 180 / kPi; }

// Spawns the prefab at the world position of `from` and pushes it once. An empty path or a missing
// muzzle gives no shot, and a prefab without a rigidbody is spawned but not pushed.
void TempleShootingEnemy::Throw(const eng::AssetPath& prefab, eng::SceneObject* from, float rotation, eng::Vec2 impulse) {
    if (prefab.empty() || !from) return;
    eng::SceneObject* shot = eng::Scene::Current().Instantiate(prefab.path, from->transform().position(), rotation);
    if (auto* rb = shot ? shot->GetComponent<eng::Rigidbody>() : nullptr) rb->AddForce(impulse, eng::ForceMode::Impulse);
}

void TempleShootingEnemy::FirlatmaSesiCal() {
    if (SesCal) SesCal->PlayOneShot(FireClip, kFireVolume);
}

void TempleShootingEnemy::FireEyes() {
    FirlatmaSesiCal();
    // All three entries must exist before 1 and 2 are indexed; the entries themselves may still be
    // null, which is handled at each throw.
    if (firePositionTransform.size() < 3) {
        eng::LogError("TempleShootingEnemy '" + gameObject()->name + "': firePositionTransform needs the mouth and two eyes");
        return;
    }
    eng::SceneObject* eye1 = firePositionTransform[1].get();
    eng::SceneObject* eye2 = firePositionTransform[2].get();
    float fast = fireSpeed + kSecondEyeFaster;
    if (HardEnemy && AimAtBall()) {
        // Aimed stakes use the right-facing prefab for both sides, because AimAngle measures from
        // the right and the rotation does the turning.
        Throw(woodAmmoSag, eye1, AimAngle(), fireSpeed * moveDirection);
        Throw(woodAmmoSag, eye2, AimAngle(), fast * eng::Vec2(moveDirection.x, moveDirection.y + kSecondEyeHigher));
        return;
    }
    float s = transform()->localScale().x;
    const eng::AssetPath& wood = isLeft ? woodAmmoSol : woodAmmoSag;
    // The null tests are needed here although Throw has its own, since the eye's rotation is read
    // before Throw is called. With scale 1 and fireSpeed 5 the impulse is (-5, 0), and a larger
    // scale makes it stronger.
    if (eye1) Throw(wood, eye1, eye1->transform().localRotation(), {-s * fireSpeed, 0});
    if (eye2) Throw(wood, eye2, eye2->transform().localRotation(), {-s * fast, kSecondEyeHigher * fast});
}

void TempleShootingEnemy::FireMouth() {
    FirlatmaSesiCal();
    if (firePositionTransform.empty() || !firePositionTransform[0]) {
        eng::LogError("TempleShootingEnemy '" + gameObject()->name + "': firePositionTransform needs the mouth first");
        return;
    }
    eng::SceneObject* mouth = firePositionTransform[0].get();
    if (HardEnemy && AimAtBall()) {
        // The lift is added before the multiplication, so it grows with the speed: at fireSpeed 5
        // it adds 0.25 upwards.
        Throw(seedAmmo, mouth, AimAngle(), {fireSpeed * moveDirection.x, fireSpeed * (moveDirection.y + kMouthLift)});
        return;
    }
    float s = transform()->localScale().x;
    float rot = mouth->transform().localRotation();
    // A head turned to face down (270 degrees) spits straight down.
    float z = std::fmod(std::fmod(transform()->rotation(), 360.0f) + 360.0f, 360.0f);
    // The two fmod calls bring any rotation into the range from 0 up to 360, so -90 also counts as
    // 270. The small tolerance absorbs float rounding. A hard head that could not aim keeps to the
    // sideways shot.
    bool facingDown = !HardEnemy && std::fabs(z - 270) < 0.001f;
    Throw(seedAmmo, mouth, rot, facingDown ? eng::Vec2(0, -s * fireSpeed) : eng::Vec2(-s * fireSpeed, kMouthLift * fireSpeed));
}

bool TempleShootingEnemy::InvokeMethod(const std::string& name) {
    // Turns the event names of the fire clips into calls; false tells the caller that the name is
    // not handled here.
    if (name == "FireEyes") FireEyes();
    else if (name == "FireMouth") FireMouth();
    else return false;
    return true;
}

// Contact with the ball: one hit, and the ball is thrown up and away from the head.
void TempleShootingEnemy::OnCollisionEnter2D(const eng::Collision& c) {
    if (!c.gameObject || !c.gameObject->CompareTag("Player")) return;
    core::Ball* ball = core::Ball::Current();
    if (!ball) return;
    ball->HealthDamage();
    // The push points away from the head's centre: a ball to its right gets +6.3, one to its left
    // or exactly level gets -6.3.
    ball->AddForce(ball->Position().x > transform()->position().x ? 6.3f : -6.3f, 5.2f);
}

void TempleShootingEnemy::EnemyKill(int i) {
    if (isDeath) return;
    isDeath = true;
    enemies::VanishAndDestroy(*this, SesCal, DeathClip, 0.45f);
    eng::Vec3 p = transform()->position();
    if (!DeathEffect.empty()) eng::Scene::Current().Instantiate(DeathEffect.path, p, 0);
    if (i == 0) enemies::PayKillReward(kReward, OdulText, p, transform()->rotation());
}
