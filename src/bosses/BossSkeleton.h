// What the three bosses have and do alike: health and the gliding health bar, the state
// step (the death step first, then the boss's own order of states), walking by direct
// translation with a wall check, facing, the stun with its pause after a hit, the contact
// rule that decides who is hurt, and the death sequence that ends in the coin reward.
//
// A boss derives from BossSkeleton and
//   - passes its BossRules (facing scale and sense, death timings, entrance) to the constructor;
//   - lists these fields in its table with ReflectSkeleton(t), then its own;
//   - implements RunLivingState(): the first of its states whose flag is set, calling
//     Walk() and Stun() for the shared ones and its attacks for the rest;
//   - implements WallCheck(x): its rays and attack choice, ending with ApplyFacing();
//   - may override the hooks (walk and stun animation, sounds, the hit sound's volume,
//     OnHit, BeforeKill, RevealForFight) where it differs from the frog.
// The boss level manager reaches every boss through this class only: it scales it in
// (Entrance()), starts it (BeginFight()), doubles its damage (takeBossDamageValue) and
// watches its Coins.
#pragma once
#include <string>

#include "core/Boss.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Slider.h"

namespace bosses {

// The rain of warnings every boss calls down: x uniform in this range at this height, in
// the arena's world units (the first arena's; the others set rainLeft, rainRight, rainHeight).
constexpr float kRainLeft = -26.45f, kRainRight = -9.52f, kRainHeight = 5.62f;
constexpr float kRainSpacing = 0.3f;       // seconds between two warnings
constexpr float kRainSoundDelay = 1.7f;    // after the last warning, the falling sound
constexpr float kStunSeconds = 5;
constexpr float kHitPause = 0.25f;         // hamleTimer's mark of the pause after a hit
constexpr float kHitPauseSeconds = 0.75f;  // how long that pause lasts
constexpr float kKnockX = 6.3f, kKnockY = 5.2f;
constexpr int kDeadBossLayer = 9;

// The numbers each boss gives the shared steps.
struct BossRules {
    // Facing: the |x scale| the boss keeps, and whether the scale's x is positive while
    // isWalkingLeft is set (the first boss's art faces left at a positive x, so false).
    float facingScale = 1.02f;
    bool positiveXWhenWalkingLeft = false;
    // Death: seconds to upright, the punch, the shrink, the delay before removal, and the
    // coins' delay after death.
    float uprightSeconds = 0.55f;
    eng::Vec3 punch{0.12f, 0.15f, 0.2f};
    float punchSeconds = 3;
    float shrinkSeconds = 1;
    float destroyDelay = 0.5f;
    float coinDelay = 1.02f;
    float deathClipVolume = 1.2f;
    // Entrance: the manager tweens the local scale to this over entranceSeconds (OutExpo),
    // after the entrance effect has grown to startEffectScale in 0.75 s (1 for the frog,
    // 1.25 for the others).
    eng::Vec3 entranceScale{1.1f, 1.1f, 1.1f};
    float entranceSeconds = 1;
    float startEffectScale = 1.25f;
};

class BossSkeleton : public eng::Behaviour, public Boss {
public:
    bool isConfused = false;    // stunned: the only state in which the ball can hurt the boss
    bool isWalk = false;        // walking; the manager sets it to begin the fight
    bool isTakeDamage = false;  // the next wall contact stuns the boss
    bool isDeath = false;
    float WalkSpeed = 1;        // units a second, raised during the fight
    eng::AssetPath AttentionObject;  // the warning marker's template
    eng::Ref<eng::SceneObject> Coins;  // the coin reward, hidden until the boss dies
    eng::AssetPath TasDusmeClip;       // the falling sound of a rain
    float TurnTime = 1.85f;     // seconds before a wall can turn the boss again
    eng::Rigidbody* Rb = nullptr;
    eng::AudioSource* SesCal = nullptr;
    eng::Animator* Animator = nullptr;
    eng::AssetPath DeathClip, DamageClip, TakeDamageClip;
    bool isWalkingLeft = false;  // facing flag: true walks along +x (see ApplyFacing)
    eng::Ref<eng::Slider> HealthSlider;
    int BossHealth = 5;
    int takeBossDamageValue = 1;  // health lost per hit; 2 with the double-damage power-up
    int currentHealth = 5;
    int ZeminLayer = 0;   // walls and ground for the wall ray
    eng::Ref<eng::SceneObject> BossBel;  // a point on the body, origin of the rays
    eng::Ref<eng::SceneObject> BossHealthStats;  // the health bar's panel
    eng::Ref<eng::SceneObject> tempKonum;        // where that panel goes after the death
    float HealthValue = 1;
    bool tekIslem = false;  // the health panel has been sent away
    float turnTimer = 1.85f;
    float jumpTimer = 1;    // after the death: seconds until the coins show
    int PlayerLayer = 0;
    int turnCount = 0;
    eng::Vec2 Direction{-1, 0};
    float hamleTimer = 0;   // stun countdown; exactly kHitPause in the pause after a hit
    int bossKillValue = 0;  // 1 once the death sequence has begun
    float waitTimer = kHitPauseSeconds;
    // Scene choice: the state step runs from the boss's start (true) or only once the
    // manager has begun the fight (false, what the boss arenas use: an unseen boss must
    // not walk and rain stones behind the power-up panel).
    bool RunBeforeEntrance = false;
    // Where this arena's rains fall (see kRainLeft).
    float rainLeft = kRainLeft, rainRight = kRainRight, rainHeight = kRainHeight;

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const eng::Collision& c) override;
    void OnTriggerEnter2D(eng::Collider* other) override;

    // ---- what the boss level manager uses ----
    const BossRules& Rules() const { return rules_; }
    // Shows the boss before its first walk (the third boss waits hidden); default nothing.
    virtual void RevealForFight() {}
    // The manager's start signal: the boss walks and its state step runs from now on.
    void BeginFight();
    bool FightBegun() const { return fightBegun_; }
    // The coin reward is showing (the boss has died and its delay has passed).
    bool CoinsShowing() const;

    // The contact rule, for the ball at x `ballX`; `trigger` tells a trigger area from a
    // solid contact (some bosses play the hit more quietly on one of them).
    void ContactWithBall(float ballX, bool trigger);

    template <class B>
    static void ReflectSkeleton(eng::FieldTable<B>& t);

protected:
    explicit BossSkeleton(const BossRules& rules) : rules_(rules) {}

    // The state step once alive: the first of the boss's states whose flag is set.
    virtual void RunLivingState() = 0;
    // The boss's wall check along its local x scale `x`; ends with ApplyFacing().
    virtual void WallCheck(float x) = 0;

    // Walk: the walk hooks, then the move by Direction × WalkSpeed × frame time, then the
    // wall check.
    void Walk();
    virtual void OnWalkFrame() {}
    virtual void WalkAnimation();
    // Stun: the start-of-stun hook, then the countdown, or the pause after a hit.
    void Stun();
    virtual void OnStunFrame() {}
    virtual void OnStunEnded() {}
    virtual void StunCountdownAnimation();
    virtual void PauseAfterHitAnimation();
    virtual float HitSoundVolume(bool trigger) const { return 1; }
    // The ball has just hit the boss (a look of its own; the rules are done).
    virtual void OnHit() {}
    // The death: BeforeKill, then the shared sequence.
    virtual void BeforeKill() {}

    static constexpr float kNoSpeedCap = 1e9f;
    // Sets Direction and the local scale from isWalkingLeft.
    void ApplyFacing();
    // Flips isWalkingLeft and waits TurnTime before the next turn.
    void Turn();
    // A 5 s stun: speed raised by `speedGain` (only below `speedCap` when one is given),
    // walking stopped. Shakes and isTakeDamage are the caller's, as each boss has its own.
    void BeginStun(float speedGain, float speedCap = kNoSpeedCap);
    // Any warning marker or projectile left anywhere in the scene: attacks wait for them.
    static bool AttackObjectsRemain();
    // The rain: a shake, `count` + 1 warnings across the arena 0.3 s apart, `count` raised
    // by one, then the falling sound 1.7 s later.
    eng::Routine WarningRain(int& count);
    static void CameraShake(int preset);
    eng::RaycastHit Ray(eng::Vec2 origin, eng::Vec2 direction, float length, int mask) const;
    eng::Vec2 BelPosition() const;
    // A ray hit on the ball while it lives.
    static bool SeesLiveBall(const eng::RaycastHit& hit);
    void SetAnim(const std::string& name, bool on);
    void StopSound();
    void PlaySound(const eng::AssetPath& clip, float volume = 1);

private:
    void UpdateHealthBar();
    void StateStep();
    void DeathStep();
    void BossKill();
    eng::Routine SendHealthPanelAway();
    BossRules rules_;
    bool fightBegun_ = false;
};

template <class B>
void BossSkeleton::ReflectSkeleton(eng::FieldTable<B>& t) {
    t.FIELD(isConfused)
        .FIELD(isWalk)
        .FIELD(isTakeDamage)
        .FIELD(isDeath)
        .FIELD(WalkSpeed)
        .FIELD(AttentionObject)
        .FIELD(Coins)
        .FIELD(TasDusmeClip)
        .FIELD(TurnTime)
        .FIELD(DeathClip)
        .FIELD(DamageClip)
        .FIELD(TakeDamageClip)
        .FIELD(isWalkingLeft)
        .FIELD(HealthSlider)
        .FIELD(BossHealth)
        .FIELD(takeBossDamageValue)
        .FIELD(currentHealth)
        .FIELD(ZeminLayer)
        .FIELD(BossBel)
        .FIELD(BossHealthStats)
        .FIELD(tempKonum)
        .FIELD(HealthValue)
        .FIELD(tekIslem)
        .FIELD(turnTimer)
        .FIELD(jumpTimer)
        .FIELD(PlayerLayer)
        .FIELD(turnCount)
        .FIELD(Direction)
        .FIELD(hamleTimer)
        .FIELD(bossKillValue)
        .FIELD(waitTimer)
        .FIELD(RunBeforeEntrance)
        .FIELD(rainLeft)
        .FIELD(rainRight)
        .FIELD(rainHeight);
}

}  // namespace bosses
