/*
 * Splits a plant's shot into two steps. Update counts fireTimer down and, when a shot is allowed,
 * sets a trigger on the animator; the seed leaves later, when FirePlant is called, by name through
 * InvokeMethod. Without an animator, the timer therefore leads to no shot. The pose flags and the
 * signs of the scale must agree across the sight ray, the aim and the push, and isDeath lets
 * EnemyKill take effect once.
 */
#include "enemies/CanonPlantEnemy.h"

#include <cmath>

#include "effects/EntityRenderer.h"
#include "enemies/KillReward.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

ROLLIVAN_REGISTER(CanonPlantEnemy)

namespace {

constexpr float kAheadBy = 3;  // the ball must be this far in front to be aimed at
constexpr int kReward = 250;

constexpr float kPi = 3.14159265f;

}  // namespace

void CanonPlantEnemy::Reflect(eng::FieldTable<CanonPlantEnemy>& t) {
    t.FIELD(fireRate).FIELD(fireSpeed).FIELD(PlayerSeeRange).FIELD(dikeyPozisyon).FIELD(sagaYatik).FIELD(HardEnemy)
        .FIELD(isLoopFire).FIELD(isSeePlayerFire).FIELD(isDeath).FIELD(DeathEffect).FIELD(DeathClip).FIELD(OdulText)
        .FIELD(FireClip).FIELD(firePosition).FIELD(ZeminPlayerLayer).FIELD(seedAmmo).FIELD(fireTimer)
        .FIELD(moveDirection).FIELD(enemyAttackAI).FIELD(firePos);
}

// The vertical pose wins over sagaYatik when both are set; the fire triggers are chosen in the
// same order, so pose and shot match.
const char* CanonPlantEnemy::PoseName() const { return dikeyPozisyon ? "dikeyPoz" : sagaYatik ? "sagPoz" : "solPoz"; }

bool CanonPlantEnemy::FacesRight() const { return sagaYatik == (transform()->localScale().x >= 0); }

void CanonPlantEnemy::Start() {
    SesCal = GetComponent<eng::AudioSource>();
    Animator = GetComponent<eng::Animator>();
    // In front of the walkers (18 to 44).
    if (auto* r = GetComponent<EntityRenderer>()) r->SetSortingOrder(eng::Random::Range(76, 100));
    // Overwrites any value loaded for the timer, so the first decision comes a full fireRate after
    // the start.
    fireTimer = fireRate;
    if (Animator) Animator->SetBool(PoseName(), true);
}

void CanonPlantEnemy::Update() { CheckPlayerAndFire(transform()->localScale().x); }

// `direction` is the x scale; FacesRight reads it together with the pose.
void CanonPlantEnemy::CheckPlayerAndFire(float /*direction*/) {
    if (fireTimer > 0) {
        fireTimer -= eng::Time::deltaTime();
        return;
    }
    // Rearmed before the tests below, so a look that misses the ball also costs a full fireRate
    // before the next one.
    fireTimer = fireRate;
    if (!isLoopFire) return;
    if (isSeePlayerFire) {
        // It looks the way it spits (a right-facing pose at a positive scale looks right).
        eng::Vec2 forward(FacesRight() ? 1.0f : -1.0f, 0);
        // The ray starts 1 unit above the plant's origin, and its first hit must be the ball:
        // anything else nearer on ZeminPlayerLayer hides it.
        eng::RaycastHit see = eng::Physics::Raycast(transform()->position().xy() + eng::Vec2(0, 1), forward,
                                                    PlayerSeeRange, ZeminPlayerLayer);
        if (!see || !see.collider->CompareTag("Player")) return;
    }
    if (!Animator) return;
    Animator->SetTrigger(dikeyPozisyon ? "isFireDikey" : sagaYatik ? "isFireSag" : "isFireSol");
}

bool CanonPlantEnemy::AimAtBall() {
    PlayerPosition = eng::Scene::Current().FindWithTag("Player");
    if (!PlayerPosition) {
        enemyAttackAI = false;
        return false;
    }
    eng::Vec3 ball = PlayerPosition->transform().position(), self = transform()->position();
    // Facing right at x 10, a ball at 12.5 gives 9.5 > 10 and is refused, while one at 13.5 gives
    // 10.5 and is aimed at.
    bool ahead = FacesRight() ? ball.x - kAheadBy > self.x : ball.x + kAheadBy < self.x;
    enemyAttackAI = ahead;
    if (!ahead) return false;
    eng::Vec3 d = ball - self;
    float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // The near-zero test avoids dividing by zero when both positions coincide.
    moveDirection = len > 0.00001f ? eng::Vec2(d.x / len, d.y / len) : eng::Vec2(0, 0);
    return true;
}

eng::SceneObject* CanonPlantEnemy::SpawnSeed(float rotation) {
    if (seedAmmo.empty()) return nullptr;
    eng::Vec3 at = (firePosition ? firePosition->transform() : *transform()).position();
    return eng::Scene::Current().Instantiate(seedAmmo.path, at, rotation);
}

void CanonPlantEnemy::FirePlant() {
    if (SesCal) SesCal->PlayOneShot(FireClip, 1.0f);
    firePos = sagaYatik ? 1 : -1;
    float s = transform()->localScale().x;
    eng::Vec2 impulse;
    eng::SceneObject* seed = nullptr;
    if (dikeyPozisyon) {
        seed = SpawnSeed(90);
        impulse = {0, transform()->localScale().y > 0 ? fireSpeed : -fireSpeed};
    } else if (HardEnemy && AimAtBall()) {
        // A ball 4 right and 4 up gives a direction of about (0.71, 0.71), so the seed is turned
        // 45 degrees.
        seed = SpawnSeed(std::atan2(moveDirection.y, moveDirection.x) * 180 / kPi);
        impulse = fireSpeed * moveDirection;
    } else {
        seed = SpawnSeed(firePosition ? firePosition->transform().localRotation() : 0);
        // The scale carries both sign and size: with fireSpeed 5, a left pose (-1) at scale -1
        // pushes by +5, to the right as FacesRight says, and scale 2 doubles the push.
        impulse = {fireSpeed * s * float(firePos), 0};
    }
    // The seed is null when seedAmmo is empty; the sound has then played, but nothing is pushed.
    if (auto* rb = seed ? seed->GetComponent<eng::Rigidbody>() : nullptr) rb->AddForce(impulse, eng::ForceMode::Impulse);
}

bool CanonPlantEnemy::InvokeMethod(const std::string& name) {
    if (name != "FirePlant") return false;
    FirePlant();
    return true;
}

// Plants pay for a kill by the ball even in a boss fight.
void CanonPlantEnemy::EnemyKill(int i) {
    if (isDeath) return;
    isDeath = true;
    enemies::VanishAndDestroy(*this, SesCal, DeathClip, 0.45f);
    eng::Vec3 p = transform()->position();
    if (!DeathEffect.empty()) eng::Scene::Current().Instantiate(DeathEffect.path, p + eng::Vec3(0, 0.5f, 0), 0);
    if (i == 0) enemies::PayKillReward(kReward, OdulText, p + eng::Vec3(0, 1, 0), transform()->rotation());
}
