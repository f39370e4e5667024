/*
 * Runs a centipede's strikes in one of two modes picked by isSeePlayerAttack. Without it, Start
 * launches the contraAttack routine, which strikes and waits in turn; with it, Update calls
 * distanceAttack, which weighs the ball's distance against attackTimer. Both modes strike through
 * ChooseAttack, and the animator's bools hold the pose between calls. isDeath stops both.
 */
#include "enemies/CentipedeEnemy.h"

#include <cmath>

#include "core/Ball.h"
#include "effects/EntityRenderer.h"
#include "enemies/KillReward.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

ROLLIVAN_REGISTER(CentipedeEnemy)

namespace {
constexpr int kReward = 250;
constexpr float kWithdrawnBeforeStrike = 2;
}  // namespace

void CentipedeEnemy::Reflect(eng::FieldTable<CentipedeEnemy>& t) {
    t.FIELD(attackDikey).FIELD(attackSol).FIELD(attackSag).FIELD(isSeePlayerAttack).FIELD(attackRepeatSecond)
        .FIELD(distanceAttackMeter).FIELD(distanceWithCharacter).FIELD(isDeath).FIELD(DeathEffect).FIELD(DeathClip)
        .FIELD(OdulText).FIELD(Coll).FIELD(attackTimer).FIELD(randomAttackValue);
}

void CentipedeEnemy::Start() {
    PlayerPosition = eng::Scene::Current().FindWithTag("Player");
    SesCal = GetComponent<eng::AudioSource>();
    Animator_ = GetComponent<eng::Animator>();
    if (auto* r = GetComponent<EntityRenderer>()) r->SetSortingOrder(eng::Random::Range(76, 100));
    attackTimer = attackRepeatSecond;
    if (!isSeePlayerAttack) StartRoutine(contraAttack());
}

void CentipedeEnemy::Update() {
    if (isSeePlayerAttack && !isDeath) distanceAttack();
}

// Writes all four bools together so none is left over from an earlier state. All false means
// withdrawn between strikes; hidden alone is for a ball out of reach.
void CentipedeEnemy::SetStrikes(bool up, bool right, bool left, bool hidden) {
    if (!Animator_) return;
    Animator_->SetBool("idleOut", up);
    Animator_->SetBool("attackRight", right);
    Animator_->SetBool("attackLeft", left);
    Animator_->SetBool("isGoIn", hidden);
}

void CentipedeEnemy::ChooseAttack() {
    int strike = 0;  // 0 up, 1 right, 2 left
    // If several sides are set, up wins over right and right over left; randomAttackValue changes
    // only when none is set.
    if (attackDikey) strike = 0;
    else if (attackSag) strike = 1;
    else if (attackSol) strike = 2;
    else strike = randomAttackValue = eng::Random::Range(0, 3);
    if (!Animator_) return;
    // The two others go first, so the chosen strike is never shown together with another.
    Animator_->SetBool("idleOut", false);
    Animator_->SetBool("attackRight", false);
    Animator_->SetBool("attackLeft", false);
    Animator_->SetBool(strike == 0 ? "idleOut" : strike == 1 ? "attackRight" : "attackLeft", true);
}

void CentipedeEnemy::distanceAttack() {
    core::Ball* ball = core::Ball::Current();
    // Without a ball the distance is made huge, so it counts as out of range and the centipede
    // hides.
    distanceWithCharacter = ball ? std::fabs(transform()->position().x - ball->Position().x) : 1e9f;
    if (distanceWithCharacter < distanceAttackMeter) {
        if (attackTimer <= 0) {
            ChooseAttack();
            attackTimer = attackRepeatSecond;
        } else if (attackTimer <= kWithdrawnBeforeStrike) {
            SetStrikes(false, false, false, false);
        }
    } else {
        SetStrikes(false, false, false, true);  // the ball is away: it hides
    }
    // Counts down even while the ball is away and then rests at or below zero, so a ball arriving
    // after a long absence meets a strike on its first frame in range.
    if (attackTimer > 0) attackTimer -= eng::Time::deltaTime();
}

eng::Routine CentipedeEnemy::contraAttack() {
    // Death is noticed only after the current wait ends, but no further strike is chosen then.
    while (!isDeath) {
        ChooseAttack();
        co_await eng::Wait(attackRepeatSecond);
    }
}

// Contact with the ball: one hit, and the ball is thrown up and away from the centipede.
void CentipedeEnemy::OnCollisionEnter2D(const eng::Collision& c) {
    if (isDeath || !c.gameObject || !c.gameObject->CompareTag("Player")) return;
    core::Ball* ball = core::Ball::Current();
    if (!ball) return;
    ball->HealthDamage();
    ball->AddForce(ball->Position().x > transform()->position().x ? 6.3f : -6.3f, 5.2f);
}

// A centipede pays for its kill even in a boss fight.
void CentipedeEnemy::EnemyKill(int i) {
    if (isDeath) return;
    isDeath = true;
    // Switched off before the vanishing starts, so the dying body no longer collides through this
    // collider.
    if (Coll) Coll->setEnabled(false);
    enemies::VanishAndDestroy(*this, SesCal, DeathClip, 0.45f);
    eng::Vec3 p = transform()->position();
    if (!DeathEffect.empty()) eng::Scene::Current().Instantiate(DeathEffect.path, p + eng::Vec3(-0.5f, 0.5f, 0), 0);
    // Only 0 pays; any other value still runs the whole death above, without the reward.
    if (i == 0) enemies::PayKillReward(kReward, OdulText, p + eng::Vec3(0, 1, 0), transform()->rotation());
}
