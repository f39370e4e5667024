/*
 * Drives a boss frame by frame: the health bar is updated first, then, once the fight has begun,
 * either the death step or the derived boss's living state. Derived code picks the state and calls
 * back into Walk and Stun, which report through virtual hooks. Ball contacts arrive from physics;
 * a hit changes health and timers at once, and the next state step draws the consequences,
 * including death. hamleTimer is shared by the stun, which counts it down, and the contact rule,
 * which reads it to decide who is hurt and overwrites it on a hit.
 */
#include "bosses/BossSkeleton.h"

#include "core/Ball.h"
#include "enemies/AttentionStone.h"
#include "enemies/SeedAmmo.h"
#include "engine/camera/CameraRig.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/TransformTweens.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Slider.h"

namespace bosses {

namespace {
constexpr float kHealthBarGlide = 3;          // the bar closes this fraction of the gap a second
constexpr float kHealthPanelDelay = 1.5f;     // after health 0, the bar's panel leaves
constexpr float kHealthPanelSeconds = 0.7f;
}  // namespace

// ---- start and each frame ----------------------------------------------------------------

void BossSkeleton::Start() {
    float x = transform()->localScale().x;
    isWalkingLeft = x > 0;
    Direction = x > 0 ? eng::Vec2(-1, 0) : eng::Vec2(1, 0);
    takeBossDamageValue = 1;
    // Whatever the scene gives currentHealth is overwritten here; BossHealth is the value that
    // counts.
    currentHealth = BossHealth;
    SesCal = GetComponent<eng::AudioSource>();
    Rb = GetComponent<eng::Rigidbody>();
    Animator = GetComponent<eng::Animator>();
    if (RunBeforeEntrance) fightBegun_ = true;
}

void BossSkeleton::Update() {
    UpdateHealthBar();
    if (fightBegun_) StateStep();
}

// Both flags matter: fightBegun_ lets Update reach the state step, and isWalk gives that step a
// first state to run.
void BossSkeleton::BeginFight() {
    isWalk = true;
    fightBegun_ = true;
}

bool BossSkeleton::CoinsShowing() const { return Coins && Coins->activeSelf(); }

void BossSkeleton::UpdateHealthBar() {
    // A hit can take health below 0: 1 - 2 = -1 of 5 gives -0.2 here, StateStep clamps health to 0
    // later in the same frame, and the next frame gives the exact 0 the test below needs.
    HealthValue = BossHealth > 0 ? float(currentHealth) / float(BossHealth) : 0;
    if (HealthSlider) {
        float v = HealthSlider->value;
        // At 60 frames a second the factor is 3 / 60 = 0.05, so a drop from 1 to 0.8 first moves
        // the bar to 0.99. The clamp keeps a frame longer than 1/3 s from overshooting.
        HealthSlider->setValue(v + (HealthValue - v) * eng::Clamp01(kHealthBarGlide * eng::Time::deltaTime()));
    }
    if (HealthValue == 0 && !tekIslem) {
        tekIslem = true;
        StartRoutine(SendHealthPanelAway());
    }
}

eng::Routine BossSkeleton::SendHealthPanelAway() {
    co_await eng::Wait(kHealthPanelDelay);
    if (BossHealthStats && tempKonum)
        eng::tween::Move(BossHealthStats.get(), tempKonum->transform().position(), kHealthPanelSeconds)
            .Ease(eng::Ease::InOutBack);
}

void BossSkeleton::StateStep() {
    if (currentHealth <= 0) {
        currentHealth = 0;
        isDeath = true;
    }
    if (isDeath)
        DeathStep();
    else
        RunLivingState();
}

// ---- death ---------------------------------------------------------------------------------

void BossSkeleton::DeathStep() {
    float dt = eng::Time::deltaTime();
    if (bossKillValue == 0) {
        BossKill();
        bossKillValue = 1;
        // The delay must stay shorter than punch, shrink and destroy delay together (3 + 1 + 0.5 =
        // 4.5 s by default), because this countdown stops when the boss object is removed.
        jumpTimer = rules_.coinDelay;
        jumpTimer -= dt;
        return;
    }
    if (jumpTimer > 0) {
        jumpTimer -= dt;
        return;
    }
    if (Coins && !Coins->activeSelf()) Coins->SetActive(true);
}

// bossKillValue in DeathStep lets this run once. The upright turn, with the death sound at its
// end, runs beside a chain in which punch, shrink and removal each start when the one before
// completes.
void BossSkeleton::BossKill() {
    BeforeKill();
    eng::SceneObject* self = gameObject();
    eng::Ref<BossSkeleton> me(this);
    eng::tween::Rotate(self, 0, rules_.uprightSeconds).OnComplete([me] {
        if (me) me->PlaySound(me->DeathClip, me->rules_.deathClipVolume);
    });
    isDeath = true;
    if (Animator) Animator->CrossFade("die", 0);
    self->layer = kDeadBossLayer;
    // Child colliders sit on objects with layers of their own, so moving the root alone would
    // leave them where they were.
    for (eng::Collider* c : self->GetComponentsInChildren<eng::Collider>(true)) c->gameObject()->layer = kDeadBossLayer;
    float shrink = rules_.shrinkSeconds, delay = rules_.destroyDelay;
    eng::tween::PunchScale(self, rules_.punch, rules_.punchSeconds, 10, 1)
        .Ease(eng::Ease::Linear)
        .OnComplete([me, shrink, delay] {
            if (!me) return;
            eng::tween::ScaleTo(me->gameObject(), 0, shrink).Ease(eng::Ease::InOutSine).OnComplete([me, delay] {
                if (me) eng::Destroy(me->gameObject(), delay);
            });
        });
}

// ---- walking and facing ----------------------------------------------------------------------

void BossSkeleton::Walk() {
    OnWalkFrame();
    WalkAnimation();
    eng::Vec2 d = Direction * WalkSpeed * eng::Time::deltaTime();
    transform()->Translate(eng::Vec3(d.x, d.y, 0));
    // Checked after the move; as WallCheck ends with ApplyFacing, a turn decided here changes the
    // direction of the next frame's step.
    WallCheck(transform()->localScale().x);
}

void BossSkeleton::WalkAnimation() {
    SetAnim("isConfused", false);
    SetAnim("isWalk", true);
    SetAnim("isAttack", false);
}

void BossSkeleton::ApplyFacing() {
    float s = rules_.facingScale;
    // With the default rules, isWalkingLeft true gives an x scale of -1.02 and a Direction of +x;
    // false gives 1.02 and -x.
    bool positive = isWalkingLeft == rules_.positiveXWhenWalkingLeft;
    Direction = isWalkingLeft ? eng::Vec2(1, 0) : eng::Vec2(-1, 0);
    eng::Vec3 scale(positive ? s : -s, s, s);
    // Only a real turn touches the transform: physics rebuilds a body's shapes when its scale changes.
    if (transform()->localScale() != scale) transform()->setLocalScale(scale);
}

// Direction and scale follow at the next ApplyFacing. This class does not count turnTimer down;
// the deriving boss has to.
void BossSkeleton::Turn() {
    isWalkingLeft = !isWalkingLeft;
    turnTimer = TurnTime;
}

// ---- the stun ------------------------------------------------------------------------------

void BossSkeleton::BeginStun(float speedGain, float speedCap) {
    // The cap is tested before the gain is added, so speed can end above it: 2.9 with gain 0.5 and
    // cap 3 becomes 3.4.
    if (WalkSpeed < speedCap) WalkSpeed += speedGain;
    hamleTimer = kStunSeconds;
    isConfused = true;
    isWalk = false;
}

// hamleTimer carries the phase: above 0 it counts down, at exactly kHitPause it stands still while
// waitTimer runs, and at 0 or less the stun ends and walking resumes. The exact float comparison
// works because ContactWithBall assigns the same constant. A hit with 3 s left thus ends the stun
// after about 0.75 s.
void BossSkeleton::Stun() {
    OnStunFrame();
    if (hamleTimer <= 0) {
        isConfused = false;
        isWalk = true;
        OnStunEnded();
    } else if (hamleTimer != kHitPause) {
        StunCountdownAnimation();
        hamleTimer -= eng::Time::deltaTime();
    } else {
        PauseAfterHitAnimation();
        if (waitTimer <= 0)
            hamleTimer = 0;  // the stun ends on the next frame
        else
            waitTimer -= eng::Time::deltaTime();
    }
}

void BossSkeleton::StunCountdownAnimation() {
    SetAnim("isWalk", false);
    SetAnim("isAttack", false);
    SetAnim("isConfused", true);
}

void BossSkeleton::PauseAfterHitAnimation() {
    SetAnim("isConfused", false);
    SetAnim("isWalk", false);
}

// ---- the contact rule --------------------------------------------------------------------------

void BossSkeleton::OnCollisionEnter2D(const eng::Collision& c) {
    if (c.gameObject && c.gameObject->CompareTag("Player")) ContactWithBall(c.gameObject->transform().position().x, false);
}

void BossSkeleton::OnTriggerEnter2D(eng::Collider* other) {
    if (other && other->gameObject() && other->gameObject()->CompareTag("Player"))
        ContactWithBall(other->gameObject()->transform().position().x, true);
}

// A stunned boss is hit by the ball; a dead one ignores it; any other touch hurts the ball.
// Either way the ball is thrown up and away from the boss.
void BossSkeleton::ContactWithBall(float ballX, bool trigger) {
    core::Ball* ball = core::Ball::Current();
    // A ball to the right gives 1 and is pushed right; an equal x counts as left.
    float s = ballX > transform()->position().x ? 1.0f : -1.0f;
    // In the last 0.25 s of a stun without a hit the timer is below kHitPause, so a touch hurts
    // the ball again. A contact during the pause passes the test, costs health and restarts the
    // pause.
    if (isConfused && !isDeath && hamleTimer >= kHitPause) {
        waitTimer = kHitPauseSeconds;
        if (ball) ball->CheerAfterBossHit();
        currentHealth -= takeBossDamageValue;
        PlaySound(DamageClip, HitSoundVolume(trigger));
        if (ball) ball->AddForce(kKnockX * s, kKnockY);
        hamleTimer = kHitPause;
        OnHit();
        return;
    }
    if (isDeath) return;
    if (!ball) return;
    ball->HealthDamage();
    ball->AddForce(kKnockX * s, kKnockY);
}

// ---- attacks' helpers ---------------------------------------------------------------------------

bool BossSkeleton::AttackObjectsRemain() {
    return eng::FindObjectOfType<SeedAmmo>() != nullptr || eng::FindObjectOfType<AttentionStone>() != nullptr;
}

// `count` is a reference used across waits, so it must outlive the routine, as a field of the boss
// does. With count 2, warnings come at 0, 0.3 and 0.6 s, count becomes 3 at 0.9 s and the sound
// plays at 2.6 s.
eng::Routine BossSkeleton::WarningRain(int& count) {
    CameraShake(1);
    for (int i = 0; i <= count; ++i) {
        float x = eng::Random::Range(rainLeft, rainRight);
        if (!AttentionObject.empty()) eng::Scene::Current().Instantiate(AttentionObject.path, eng::Vec3(x, rainHeight, 0), 0);
        co_await eng::Wait(kRainSpacing);
    }
    count += 1;
    co_await eng::Wait(kRainSoundDelay);
    PlaySound(TasDusmeClip);
}

void BossSkeleton::CameraShake(int preset) {
    // A negative preset means no shake.
    if (preset < 0) return;
    if (eng::CameraRig* rig = eng::CameraRig::Main()) rig->Shake(preset);
}

eng::RaycastHit BossSkeleton::Ray(eng::Vec2 origin, eng::Vec2 direction, float length, int mask) const {
    // Normalizing makes `length` the ray's real reach, however long `direction` is.
    return eng::Physics::Raycast(origin, direction.Normalized(), length, mask);
}

eng::Vec2 BossSkeleton::BelPosition() const {
    return (BossBel ? BossBel->transform() : *transform()).position().xy();
}

bool BossSkeleton::SeesLiveBall(const eng::RaycastHit& hit) {
    core::Ball* ball = core::Ball::Current();
    // With no current ball the hit still counts; only a ball known to be dead is refused.
    return hit && hit.collider && hit.collider->CompareTag("Player") && !(ball && ball->IsDead());
}

void BossSkeleton::SetAnim(const std::string& name, bool on) {
    if (Animator) Animator->SetBool(name, on);
}

void BossSkeleton::StopSound() {
    if (SesCal) SesCal->Stop();
}

void BossSkeleton::PlaySound(const eng::AssetPath& clip, float volume) {
    if (SesCal && !clip.empty()) SesCal->PlayOneShot(clip, volume);
}

}  // namespace bosses
