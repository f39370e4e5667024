#include "bosses/LevelBoss2.h"

#include "bosses/BossAttacks.h"
#include "enemies/HedgehogEnemy.h"
#include "enemies/SeedAmmo.h"
#include "engine/core/BoundMethods.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

ROLLIVAN_REGISTER(LevelBoss2)

namespace {
// The spider's art faces right at a positive x scale; it dies in 0.5 + 2 + 0.5 + 0.5 s and
// shows its coins 1.1 s after death; the manager scales it in to face left.
bosses::BossRules SpiderRules() {
    bosses::BossRules r;
    r.facingScale = 0.95f;
    r.positiveXWhenWalkingLeft = true;
    r.uprightSeconds = 0.5f;
    r.punch = {0.06f, 0.1f, 0.1f};
    r.punchSeconds = 2;
    r.shrinkSeconds = 0.5f;
    r.destroyDelay = 0.5f;
    r.coinDelay = 1.1f;
    r.entranceScale = {-0.95f, 0.95f, 0.95f};
    r.entranceSeconds = 1;
    r.startEffectScale = 1.25f;
    return r;
}
constexpr float kAttackStunGain = 0.25f, kStunSpeedCap = 4;  // after webs and web rains
constexpr float kSpawnStunGain = 0.12f;                      // after the hedgehogs (no cap)
constexpr float kBiteStunGain = 0.12f;                       // after the bite (no cap)
constexpr float kFootstepSeconds = 4.1f;
constexpr double kBeforeSquirts = 0.8, kBetweenSquirts = 1, kAfterSquirts = 2;
constexpr int kSquirts = 4;
constexpr double kDoubleShotGap = 0.25;
constexpr float kWebSize = 0.75f, kWebPushX = 6, kWebPushY = 0.1f, kDoubleShotRaise = 0.1f;
constexpr float kBiteVolume = 1, kStunnedCryVolume = 1.1f;
const eng::Vec2 kDeadColliderOffset{0, 0.57f};
}  // namespace

LevelBoss2::LevelBoss2() : BossSkeleton(SpiderRules()) {}

void LevelBoss2::Reflect(eng::FieldTable<LevelBoss2>& t) {
    ReflectSkeleton(t);
    t.FIELD(isWebAttack)
        .FIELD(Enemys)
        .FIELD(EnemySpawnTransform)
        .FIELD(FireClip)
        .FIELD(WalkClip)
        .FIELD(SpiderAttackClip)
        .FIELD(PopClip)
        .FIELD(webAmmo)
        .FIELD(coll)
        .FIELD(webFirePosition)
        .FIELD(webBas)
        .FIELD(enemySpawn)
        .FIELD(spawnCount)
        .FIELD(spawnPoint)
        .FIELD(bitAttack)
        .FIELD(walkTimer)
        .FIELD(webCount)
        .FIELD(fireCount)
        .FIELD(currentWebFire);
}

bool LevelBoss2::InvokeMethod(const std::string& name) {
    static constexpr eng::BoundMethod<LevelBoss2> kBound[] = {
        {"SpiderWebFire", &LevelBoss2::SpiderWebFire},
        {"SpiderAttackClipCal", &LevelBoss2::SpiderAttackClipCal},
        {"SpiderTakeDamageCal", &LevelBoss2::SpiderTakeDamageCal},
        {"biteAttackBitir", &LevelBoss2::biteAttackBitir},
        {"TakeDamageFalseYap", &LevelBoss2::TakeDamageFalseYap},
    };
    return eng::CallBound(*this, kBound, name);
}

// Walking first, then the attack the health selects, the bite and the stun.
void LevelBoss2::RunLivingState() {
    if (isWalk)
        Walk();
    else if (isWebAttack)
        AttackByHealth();
    else if (bitAttack)
        Bite();
    else if (isConfused)
        Stun();
}

void LevelBoss2::OnWalkFrame() {
    if (walkTimer <= 0) {
        PlaySound(WalkClip);
        walkTimer = kFootstepSeconds;
    } else {
        walkTimer -= eng::Time::deltaTime();
    }
}

// ---- the attacks ---------------------------------------------------------------------------

void LevelBoss2::AttackByHealth() {
    if (currentHealth >= 8) {
        // A wall met while webs of the last attack were still flying armed the attack
        // without its squirts (the wall check re-arms them only with no web in the air):
        // nothing would ever end it, so it is re-armed here and the squirts begin.
        if (!currentWebFire && !webFireRunning_) currentWebFire = true;
        if (currentWebFire) StartRoutine(WebFire());
    } else if (currentHealth >= 5) {
        if (enemySpawn) StartSpawnAttack();
    } else {
        WebRainStep();
    }
    EndSpawnAttackOnceCleared();
}

eng::Routine LevelBoss2::WebFire() {
    webFireRunning_ = true;
    currentWebFire = false;
    isConfused = false;
    isWalk = false;
    SetAnim("isConfused", false);
    SetAnim("isWalk", false);
    co_await eng::Wait(kBeforeSquirts);
    for (int i = 0; i < kSquirts; ++i) {
        if (Animator) Animator->SetTrigger("isSquirtWeb");
        co_await eng::Wait(kBetweenSquirts);
    }
    co_await eng::Wait(kAfterSquirts);
    isWebAttack = false;
    webFireRunning_ = false;
    BeginStun(kAttackStunGain, kStunSpeedCap);
    fireCount = 0;
}

void LevelBoss2::SpiderWebFire() {
    fireCount += 1;
    if (fireCount % 2 == 1)
        ShootWeb(0);
    else
        StartRoutine(DoubleShot());
}

eng::Routine LevelBoss2::DoubleShot() {
    ShootWeb(kDoubleShotRaise);
    co_await eng::Wait(kDoubleShotGap);
    ShootWeb(kDoubleShotRaise);
}

// A web leaves the spinneret facing the way the spider walks.
void LevelBoss2::ShootWeb(float raise) {
    PlaySound(FireClip);
    CameraShake(0);
    eng::Vec3 at = (webFirePosition ? webFirePosition->transform() : *transform()).position() + eng::Vec3(0, raise, 0);
    bosses::LaunchMissile(webAmmo, at, Direction.x, kWebSize, eng::Vec2(Direction.x * kWebPushX, kWebPushY));
}

void LevelBoss2::StartSpawnAttack() {
    isWalk = false;
    StopSound();
    isConfused = false;
    SetAnim("isConfused", false);
    SetAnim("isWalk", false);
    enemySpawn = false;
    bosses::HoleCall call{Enemys, EnemySpawnTransform, SesCal, PopClip};
    eng::Ref<LevelBoss2> me(this);
    StartRoutine(bosses::CallOutOfHoles(call, spawnCount, [me] {
        if (me) me->spawnCount += 1;
    }));
}

// The spawn attack lasts while any hedgehog is left in the scene, whoever called it.
void LevelBoss2::EndSpawnAttackOnceCleared() {
    if (enemySpawn || eng::FindObjectOfType<HedgehogEnemy>()) return;
    WalkSpeed += kSpawnStunGain;
    hamleTimer = bosses::kStunSeconds;
    CameraShake(0);
    isWalk = false;
    StopSound();
    isTakeDamage = false;
    isWebAttack = false;
    isConfused = true;
    enemySpawn = true;
}

void LevelBoss2::WebRainStep() {
    SetAnim("isConfused", false);
    SetAnim("isWalk", false);
    if (webBas) {
        CameraShake(1);
        StartRoutine(WarningRain(webCount));
        webBas = false;
    }
    if (AttackObjectsRemain()) return;
    isWebAttack = false;
    StopSound();
    BeginStun(kAttackStunGain, kStunSpeedCap);
}

void LevelBoss2::Bite() {
    isWalk = false;
    SetAnim("isConfused", false);
    SetAnim("isWalk", false);
    SetAnim("isAttack", true);
}

// ---- the wall check -------------------------------------------------------------------------

void LevelBoss2::WallCheck(float x) {
    eng::RaycastHit wall = Ray(BelPosition(), eng::Vec2(x, 0), kWallRay, ZeminLayer);
    // At 2 health the spider turns to a ball close behind it, and counts the turn.
    if (currentHealth == 2 && !bitAttack && !isTakeDamage) {
        eng::RaycastHit behind = Ray(BelPosition(), eng::Vec2(-Direction.x, 0), kLookBehind, PlayerLayer);
        if (SeesLiveBall(behind)) {
            isWalkingLeft = !isWalkingLeft;
            turnCount += 1;
        }
    }
    if (turnCount >= 4 && !isTakeDamage) {
        StopSound();
        isWalk = false;
        bitAttack = true;
    }
    if (turnTimer <= 0 && wall) {
        if (!isWebAttack && !eng::FindObjectOfType<SeedAmmo>()) {
            StopSound();
            currentWebFire = true;
            BeginStun(kAttackStunGain, kStunSpeedCap);
        }
        if (currentHealth > 2 || currentHealth == 1) {
            StopSound();
            isWalk = false;
            isWebAttack = true;
            webBas = true;
        } else if (currentHealth == 2 && !isTakeDamage) {
            turnCount += 1;
            Turn();
            ApplyFacing();
            return;
        }
        if (isTakeDamage) {
            hamleTimer = bosses::kStunSeconds;
            WalkSpeed += kBiteStunGain;
            CameraShake(1);
            isWalk = false;
            StopSound();
            isConfused = true;
            isTakeDamage = false;
        }
        Turn();
    } else {
        turnTimer -= eng::Time::deltaTime();
    }
    ApplyFacing();
}

// ---- animation events and hooks -----------------------------------------------------------------

void LevelBoss2::SpiderAttackClipCal() { PlaySound(SpiderAttackClip, kBiteVolume); }

void LevelBoss2::SpiderTakeDamageCal() { PlaySound(TakeDamageClip, kStunnedCryVolume); }

void LevelBoss2::biteAttackBitir() {
    turnCount = 0;
    bitAttack = false;
    isWalk = true;
    isTakeDamage = true;
}

void LevelBoss2::TakeDamageFalseYap() { isConfused = false; }

// The pause after a hit: every flag of the figure down, so it flinches.
void LevelBoss2::PauseAfterHitAnimation() {
    SetAnim("isConfused", false);
    SetAnim("isAttack", false);
    SetAnim("isWalk", false);
}

// The body's collider is lifted as the legs fold under the dying spider.
void LevelBoss2::BeforeKill() {
    if (coll) coll->setOffset(kDeadColliderOffset);
}
