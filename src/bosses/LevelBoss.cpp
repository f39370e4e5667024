#include "bosses/LevelBoss.h"

#include "engine/core/BoundMethods.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

ROLLIVAN_REGISTER(LevelBoss)

namespace {
// The frog's art faces left at a positive x scale; it dies in 0.55 + 3 + 1 + 0.5 s and
// shows its coins 1.02 s after death; the manager scales it in to 1.1.
bosses::BossRules FrogRules() {
    bosses::BossRules r;
    r.facingScale = 1.02f;
    r.positiveXWhenWalkingLeft = false;
    r.uprightSeconds = 0.55f;
    r.punch = {0.12f, 0.15f, 0.2f};
    r.punchSeconds = 3;
    r.shrinkSeconds = 1;
    r.destroyDelay = 0.5f;
    r.coinDelay = 1.02f;
    r.entranceScale = {1.1f, 1.1f, 1.1f};
    r.entranceSeconds = 1;
    r.startEffectScale = 1;
    return r;
}
constexpr float kStoneStunGain = 0.25f, kStoneStunCap = 4;  // speed after a stone attack
constexpr float kTongueStunGain = 0.12f;                     // after the tongue (no cap)
}  // namespace

LevelBoss::LevelBoss() : BossSkeleton(FrogRules()) {}

void LevelBoss::Reflect(eng::FieldTable<LevelBoss>& t) {
    ReflectSkeleton(t);
    t.FIELD(isStoneAttack).FIELD(tongAttack).FIELD(stoneBas).FIELD(stoneCount).FIELD(dmgValue).FIELD(FrogJumpClip);
}

bool LevelBoss::InvokeMethod(const std::string& name) {
    static constexpr eng::BoundMethod<LevelBoss> kBound[] = {
        {"tongAttackBitir", &LevelBoss::tongAttackBitir},
        {"FrogSesCal", &LevelBoss::FrogSesCal},
        {"TakeDamageFalseYap", &LevelBoss::TakeDamageFalseYap},
    };
    return eng::CallBound(*this, kBound, name);
}

// Walking first, then the stone attack, the tongue and the stun.
void LevelBoss::RunLivingState() {
    if (isWalk)
        Walk();
    else if (isStoneAttack)
        StoneAttack();
    else if (tongAttack)
        TongueAttack();
    else if (isConfused)
        Stun();
}

void LevelBoss::WallCheck(float x) {
    eng::RaycastHit wall = Ray(transform()->position().xy(), eng::Vec2(-x, 0), kWallRay, ZeminLayer);
    // At 2 and 3 health the frog turns to a ball close behind it, and counts the turn.
    if (currentHealth >= 2 && currentHealth <= 3 && !tongAttack && !isTakeDamage) {
        eng::RaycastHit behind = Ray(BelPosition(), eng::Vec2(-Direction.x, 0), kLookBehind, PlayerLayer);
        if (SeesLiveBall(behind)) {
            isWalkingLeft = !isWalkingLeft;
            turnCount += 1;
        }
    }
    if (turnCount >= 4 && !isTakeDamage) {
        isWalk = false;
        tongAttack = true;
    }
    if (turnTimer <= 0 && wall) {
        if (currentHealth > 3 || currentHealth == 1) {
            isWalk = false;
            isStoneAttack = true;
            stoneBas = true;
        } else if (currentHealth >= 2 && !isTakeDamage) {
            turnCount += 1;
        }
        if (isTakeDamage) {
            BeginStun(kTongueStunGain);
            CameraShake(1);
            isTakeDamage = false;
        }
        Turn();
    } else {
        turnTimer -= eng::Time::deltaTime();
    }
    ApplyFacing();
}

// The rain is launched once; the attack lasts while any warning or stone is left in the
// scene, then the frog stands stunned and walks a little faster afterwards.
void LevelBoss::StoneAttack() {
    SetAnim("isConfused", false);
    SetAnim("isWalk", false);
    if (stoneBas) {
        CameraShake(1);
        StartRoutine(WarningRain(stoneCount));
        stoneBas = false;
    }
    if (AttackObjectsRemain()) return;
    isStoneAttack = false;
    BeginStun(kStoneStunGain, kStoneStunCap);
}

void LevelBoss::TongueAttack() {
    isWalk = false;
    SetAnim("isConfused", false);
    SetAnim("isWalk", false);
    SetAnim("isAttack", true);
}

void LevelBoss::tongAttackBitir() {
    turnCount = 0;
    tongAttack = false;
    isWalk = true;
    isTakeDamage = true;
}

void LevelBoss::FrogSesCal() {
    if (eng::Random::Range(0, 4) == 2) PlaySound(FrogJumpClip, 0.5f);
}

void LevelBoss::TakeDamageFalseYap() { isConfused = false; }

// The stunned cry, once per stun.
void LevelBoss::OnStunFrame() {
    if (dmgValue != 1) return;
    PlaySound(TakeDamageClip);
    dmgValue = 0;
}
