/*
 * Drives a plant's bite from the horizontal distance to the ball and handles contact and death.
 * Each Update sets one animator bool, chosen by the pose, on or off, so the bite lasts as long as
 * its condition holds and needs no timer. Collisions act on the current ball directly, apart from
 * the object reference used for measuring distance.
 */
#include "enemies/CarnivorPlantEnemy.h"

#include <cmath>

#include "core/Ball.h"
#include "effects/EntityRenderer.h"
#include "enemies/KillReward.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsTypes.h"

ROLLIVAN_REGISTER(CarnivorPlantEnemy)

namespace {
constexpr int kReward = 250;
}

void CarnivorPlantEnemy::Reflect(eng::FieldTable<CarnivorPlantEnemy>& t) {
    t.FIELD(dikeyPozisyon).FIELD(contraAttack).FIELD(isSeePlayerAttack).FIELD(distanceAttackMeter)
        .FIELD(distanceWithCharacter).FIELD(isDeath).FIELD(DeathEffect).FIELD(DeathClip).FIELD(OdulText);
}

void CarnivorPlantEnemy::Start() {
    PlayerPosition = eng::Scene::Current().FindWithTag("Player");
    SesCal = GetComponent<eng::AudioSource>();
    Animator = GetComponent<eng::Animator>();
    if (auto* r = GetComponent<EntityRenderer>()) r->SetSortingOrder(eng::Random::Range(76, 100));
    if (Animator) Animator->SetBool(dikeyPozisyon ? "dikeyPoz" : "solPoz", true);
}

void CarnivorPlantEnemy::Update() { CheckPlayerAndAttack(); }

void CarnivorPlantEnemy::CheckPlayerAndAttack() {
    const char* attack = dikeyPozisyon ? "dikeyAttack" : "solAttack";
    // This mode returns before the ball is looked up, so it bites even in a scene without one.
    if (contraAttack) {
        if (Animator) Animator->SetBool(attack, true);
        return;
    }
    // A plant placed before the ball exists looks again until it finds it.
    if (!PlayerPosition) PlayerPosition = eng::Scene::Current().FindWithTag("Player");
    if (!PlayerPosition) return;
    distanceWithCharacter = std::fabs(transform()->position().x - PlayerPosition->transform().position().x);
    // Height is ignored and the limit is exclusive: at the default 3, a ball 2.5 away sideways is
    // bitten at, one exactly 3 away is not.
    if (Animator) Animator->SetBool(attack, distanceWithCharacter < distanceAttackMeter);
}

// Contact with the ball: one hit, and the ball is thrown up and away from the plant.
void CarnivorPlantEnemy::OnCollisionEnter2D(const eng::Collision& c) {
    if (!c.gameObject || !c.gameObject->CompareTag("Player")) return;
    core::Ball* ball = core::Ball::Current();
    if (!ball) return;
    ball->HealthDamage();
    // A ball exactly above the plant's centre counts as left of it and is thrown left.
    ball->AddForce(ball->Position().x > transform()->position().x ? 6.3f : -6.3f, 5.2f);
}

// Plants pay for a kill by the ball even in a boss fight.
void CarnivorPlantEnemy::EnemyKill(int i) {
    // A second kill stops here, so the effect and the reward come once.
    if (isDeath) return;
    isDeath = true;
    enemies::VanishAndDestroy(*this, SesCal, DeathClip, 0.45f);
    eng::Vec3 p = transform()->position();
    if (!DeathEffect.empty()) eng::Scene::Current().Instantiate(DeathEffect.path, p + eng::Vec3(0, 1, 0), 0);
    if (i == 0) enemies::PayKillReward(kReward, OdulText, p + eng::Vec3(0, 1, 0), transform()->rotation());
}
