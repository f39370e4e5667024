/*
 * Runs a boss fight in which each wall the boss reaches starts an attack chosen by its remaining
 * health. WallCheck raises the attack's flag and lowers isWalk, RunLivingState then runs the
 * branch of the first raised flag, and routines carry the timed parts such as throws and warnings.
 * Attacks end by raising the stun, so the flags of a finished attack must be down by then or they
 * would be served before it. turnCount is shared by the burrow phase at 10 health and the chase at
 * 3 and less, and is cleared between them.
 */
#include "bosses/LevelBoss3.h"

#include <algorithm>

#include "bosses/BossAttacks.h"
#include "enemies/AttentionStone.h"
#include "enemies/MushroomEnemy.h"
#include "engine/core/BoundMethods.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

ROLLIVAN_REGISTER(LevelBoss3)

namespace {
// The digger's art faces right at a positive x scale; it dies in 0.55 + 2 + 1 + 0.5 s and
// shows its coins 0.72 s after death; the manager scales it in to face left.
bosses::BossRules DiggerRules() {
    bosses::BossRules r;
    r.facingScale = 0.72f;
    r.positiveXWhenWalkingLeft = true;
    r.uprightSeconds = 0.55f;
    r.punch = {0.1f, 0.07f, 0};
    r.punchSeconds = 2;
    r.shrinkSeconds = 1;
    r.destroyDelay = 0.5f;
    r.coinDelay = 0.72f;
    r.entranceScale = {-0.72f, 0.72f, 0.72f};
    r.entranceSeconds = 0.8f;
    r.startEffectScale = 1.25f;
    return r;
}
constexpr float kSpeedCap = 4;
constexpr float kThrowStunGain = 0.18f, kBurrowStunGain = 0.18f;  // after a throw, after the centipedes
constexpr float kStunGain = 0.12f;  // after mushrooms, a stone rain or the chase
constexpr float kFootstepSeconds = 1.6f, kFootstepVolume = 0.7f;
constexpr double kThrowWindUp = 1, kThrowRest = 2;
constexpr double kDoubleThrowGap = 0.25;
constexpr float kSingleStone = 0.75f, kDoubleStone = 0.7f, kStonePushX = 5;
constexpr float kSpinDegrees = -360, kSpinSeconds = 1.25f;
constexpr double kCryDelay = 0.06;
constexpr float kDigVolume = 0.8f;
constexpr float kCentipedeWarningSeconds = 1.8f;
constexpr double kBetweenWarnings = 0.3, kBeforeCentipedes = 3.05, kBetweenCentipedes = 0.1;
constexpr int kBurrowTurn = 3, kReleaseTurn = 4, kStunFromTurn = 6, kLastCountedTurn = 5;
}  // namespace

LevelBoss3::LevelBoss3() : BossSkeleton(DiggerRules()) {}

void LevelBoss3::Reflect(eng::FieldTable<LevelBoss3>& t) {
    ReflectSkeleton(t);
    t.FIELD(isStoneAttack)
        .FIELD(isEnemySpawn)
        .FIELD(isTopraktaWalk)
        .FIELD(KirkAyaks)
        .FIELD(StoneAmmo)
        .FIELD(Enemys)
        .FIELD(EnemySpawnTransform)
        .FIELD(WalkClip)
        .FIELD(FireClip)
        .FIELD(ToprakCikClip)
        .FIELD(ToprakGirClip)
        .FIELD(ConfusedClip)
        .FIELD(PopClip)
        .FIELD(StoneFirePosition)
        .FIELD(followAttack)
        .FIELD(stoneBas)
        .FIELD(spawnCount)
        .FIELD(isThrowStone)
        .FIELD(spawnPoint)
        .FIELD(fireCount)
        .FIELD(walkTimer)
        .FIELD(confusedActive)
        .FIELD(stoneCount)
        .FIELD(centipedeWarningHeight);
}

bool LevelBoss3::InvokeMethod(const std::string& name) {
    // The strings are the keys a caller passes in as name, so renaming a method must leave its
    // string unchanged.
    static constexpr eng::BoundMethod<LevelBoss3> kBound[] = {
        {"ThrowStoneFire", &LevelBoss3::ThrowStoneFire},
        {"TopraktanCikmaSesCal", &LevelBoss3::TopraktanCikmaSesCal},
        {"ToprakGirSesCal", &LevelBoss3::ToprakGirSesCal},
        {"TakeDamageFalseYap", &LevelBoss3::TakeDamageFalseYap},
    };
    return eng::CallBound(*this, kBound, name);
}

// The digger first becomes active when the manager shows it, after the power-up panel: a
// double damage bought on that panel has already reached it and must hold for the fight,
// so the start's reset to one hit keeps a greater value given before it.
void LevelBoss3::Start() {
    // Read before the base Start, which overwrites the field: with 2 granted and a reset to 1, the
    // max below restores 2.
    int grantedBeforeShown = takeBossDamageValue;
    BossSkeleton::Start();
    takeBossDamageValue = std::max(takeBossDamageValue, grantedBeforeShown);
    // Lets the first stun play its cry even if no walking frame came before it.
    confusedActive = true;
}

void LevelBoss3::RevealForFight() { gameObject()->SetActive(true); }

// Walking first, then the throw, the spawned mushrooms, the stone rain, the chase's end and
// the stun.
void LevelBoss3::RunLivingState() {
    // One branch runs per call and isWalk outranks the rest, so an attack takes effect only once
    // isWalk has been lowered.
    if (isWalk) {
        Walk();
    } else if (isThrowStone) {
        // The flag goes down at once so that the routine starts a single time; while it waits, the
        // throw needs no branch here.
        StartRoutine(ThrowRoutine());
        isThrowStone = false;
    } else if (isEnemySpawn) {
        WaitForMushrooms();
    } else if (isStoneAttack) {
        StoneRainStep();
    } else if (followAttack) {
        // This state lasts one call. Clearing the count keeps the chase from ending again at once,
        // and isTakeDamage stops WallCheck from looking behind or counting turns until a wall is
        // met.
        turnCount = 0;
        followAttack = false;
        isWalk = true;
        isTakeDamage = true;  // the next wall stuns it
    } else if (isConfused) {
        Stun();
    }
}

// Writes all four flags on every call, so a pose left by an earlier state cannot stay on beside
// the new one.
void LevelBoss3::SetAnims(bool walk, bool burrowed, bool confused, bool wait) {
    SetAnim("isWalk", walk);
    SetAnim("isTopraktaWalk", burrowed);
    SetAnim("isConfused", confused);
    SetAnim("isWait", wait);
}

// ---- walking and the stun -------------------------------------------------------------------

void LevelBoss3::OnWalkFrame() {
    // Re-arms the cry that OnStunFrame uses up, which gives one cry for each stun that follows a
    // walk.
    confusedActive = true;
    if (walkTimer <= 0) {
        PlaySound(WalkClip, kFootstepVolume);
        walkTimer = kFootstepSeconds;
    } else {
        walkTimer -= eng::Time::deltaTime();
    }
}

void LevelBoss3::WalkAnimation() {
    SetAnim("isWait", false);
    SetAnim("isConfused", false);
    SetAnim("isWalk", !isTopraktaWalk);
    SetAnim("isTopraktaWalk", isTopraktaWalk);
}

void LevelBoss3::OnStunFrame() {
    if (!confusedActive) return;
    StartRoutine(CryAfter(kCryDelay));
    confusedActive = false;
}

eng::Routine LevelBoss3::CryAfter(double seconds) {
    co_await eng::Wait(seconds);
    PlaySound(ConfusedClip);
}

// A zero timer makes the next walking frame play a footstep at once. At 6 to 9 health only the
// animator is put above ground; the isTopraktaWalk field keeps its value.
void LevelBoss3::OnStunEnded() {
    walkTimer = 0;
    if (currentHealth >= 6 && currentHealth <= 9) {
        SetAnim("isTopraktaWalk", false);
        SetAnim("isWalk", true);
    }
}

void LevelBoss3::StunCountdownAnimation() { SetAnims(false, false, true, false); }

void LevelBoss3::PauseAfterHitAnimation() { SetAnims(false, false, false, true); }

// ---- the throw -----------------------------------------------------------------------------

eng::Routine LevelBoss3::ThrowRoutine() {
    isThrowStone = false;
    StopSound();
    isWalk = false;
    isConfused = false;
    SetAnims(false, false, false, false);
    if (Animator) Animator->SetTrigger("isThrow");
    // The routine throws nothing itself: the stones come from ThrowStoneFire, called by name,
    // while these two waits hold the attack open for 3 s.
    co_await eng::Wait(kThrowWindUp);
    co_await eng::Wait(kThrowRest);
    // RunLivingState tests isStoneAttack before isConfused, so a raised flag here would start the
    // stone rain's step in place of the stun.
    isStoneAttack = false;
    StopSound();
    BeginStun(kThrowStunGain, kSpeedCap);
    // Starts the next attack on an odd count again, so its first throw is a single stone.
    fireCount = 0;
}

void LevelBoss3::ThrowStoneFire() {
    // Odd calls throw one stone of size 0.75, even calls two of size 0.7 a quarter second apart:
    // four calls give 1 + 2 + 1 + 2 = 6 stones.
    fireCount += 1;
    if (fireCount % 2 == 1)
        ThrowStone(kSingleStone);
    else
        StartRoutine(DoubleThrow());
}

eng::Routine LevelBoss3::DoubleThrow() {
    ThrowStone(kDoubleStone);
    co_await eng::Wait(kDoubleThrowGap);
    ThrowStone(kDoubleStone);
}

void LevelBoss3::ThrowStone(float size) {
    PlaySound(FireClip);
    CameraShake(0);
    // Without a StoneFirePosition the stone leaves from the boss's own position.
    eng::Vec3 at = (StoneFirePosition ? StoneFirePosition->transform() : *transform()).position();
    eng::SceneObject* stone = bosses::LaunchMissile(StoneAmmo, at, Direction.x, size, eng::Vec2(Direction.x * kStonePushX, 0));
    bosses::SpinEndlessly(stone, kSpinDegrees, kSpinSeconds);
}

// ---- the centipedes and the mushrooms ---------------------------------------------------------

eng::Routine LevelBoss3::KirkAyakBas() {
    // The warnings come at 0 and 0.3 s and the centipedes at 3.35 and 3.45 s. The wait after the
    // first slot runs even if that slot is empty, so the timing does not depend on the list.
    for (size_t i = 0; i < 2; ++i) {
        eng::SceneObject* legs = i < KirkAyaks.size() ? KirkAyaks[i].get() : nullptr;
        if (legs && !AttentionObject.empty()) {
            eng::Vec3 at(legs->transform().position().x, centipedeWarningHeight, 0);
            if (eng::SceneObject* w = eng::Scene::Current().Instantiate(AttentionObject.path, at, 0))
                if (auto* warning = w->GetComponent<AttentionStone>()) {
                    warning->lifeSecond = kCentipedeWarningSeconds;
                    warning->TasBas = false;  // it only shows where the centipede comes out
                }
        }
        if (i == 0) co_await eng::Wait(kBetweenWarnings);
    }
    co_await eng::Wait(kBeforeCentipedes);
    ShowCentipede(0);
    co_await eng::Wait(kBetweenCentipedes);
    ShowCentipede(1);
}

void LevelBoss3::ShowCentipede(size_t i) {
    // The list may be short or the reference empty by now, since seconds have passed since the
    // warnings.
    if (i < KirkAyaks.size() && KirkAyaks[i]) KirkAyaks[i]->SetActive(true);
}

bool LevelBoss3::CentipedesGone() const {
    // A centipede not yet shown still counts as present, because its reference is set; this holds
    // back the stun until both have come out and gone. An empty list counts as gone.
    return std::none_of(KirkAyaks.begin(), KirkAyaks.end(), [](const eng::Ref<eng::SceneObject>& c) { return bool(c); });
}

void LevelBoss3::StartSpawnAttack() {
    StopSound();
    isWalk = false;
    isConfused = false;
    // While this is up, ByHealthAtWall starts no second spawn attack.
    isEnemySpawn = true;
    SetAnims(false, false, false, true);
    bosses::HoleCall call{Enemys, EnemySpawnTransform, SesCal, PopClip};
    StartRoutine(bosses::CallOutOfHoles(call, spawnCount, nullptr));
    // The next attack calls one more mushroom, until kMaxSpawnCount is reached.
    if (spawnCount < kMaxSpawnCount) spawnCount += 1;
}

// The spawn attack lasts while any mushroom is left in the scene, whoever called it.
void LevelBoss3::WaitForMushrooms() {
    if (eng::FindObjectOfType<MushroomEnemy>()) return;
    hamleTimer = bosses::kStunSeconds;
    // The cap is tested before the gain is added, so the speed can end slightly above it: 3.95
    // becomes 4.07, and then stays.
    if (WalkSpeed < kSpeedCap) WalkSpeed += kStunGain;
    CameraShake(0);
    StopSound();
    isWalk = false;
    isTakeDamage = false;
    isConfused = true;
    isEnemySpawn = false;
}

// ---- the stone rain ------------------------------------------------------------------------------

void LevelBoss3::StoneRainStep() {
    SetAnims(false, false, false, true);
    // The rain is launched on the first step only; later steps hold the pose and wait for the
    // scene to clear.
    if (stoneBas) {
        CameraShake(1);
        StartRoutine(WarningRain(stoneCount));
        stoneBas = false;
    }
    if (AttackObjectsRemain()) return;
    isStoneAttack = false;
    StopSound();
    BeginStun(kStunGain, kSpeedCap);
}

// ---- the wall check ---------------------------------------------------------------------------------

void LevelBoss3::WallCheck(float x) {
    // The look behind comes before the wall test, so a turn to the ball counts even in open
    // ground. It is skipped once the chase is ending or the next wall is due to stun.
    if (currentHealth <= 3 && !followAttack && !isTakeDamage) {
        eng::RaycastHit behind = Ray(BelPosition(), eng::Vec2(-x, 0), kLookBehind, PlayerLayer);
        if (SeesLiveBall(behind)) {
            isWalkingLeft = !isWalkingLeft;
            turnCount += 1;
        }
        // At 1 and 2 health it stays under the ground for its first three turns.
        if (currentHealth < 3) isTopraktaWalk = turnCount <= 2;
    }
    // ByHealthAtWall adds nothing to turnCount at 3 health or less, so here the count grows by
    // turns to the ball.
    if (turnCount >= 4 && !isTakeDamage && currentHealth <= 3) {
        StopSound();
        isWalk = false;
        followAttack = true;
    }
    eng::RaycastHit wall = Ray(BelPosition(), eng::Vec2(x, 0), kWallRay, ZeminLayer);
    // A wall is acted on only when turnTimer has run out. On other calls the timer keeps falling,
    // below zero too, so a wall met after a long walk is handled at once.
    if (turnTimer <= 0 && wall) {
        if (isTakeDamage) {
            BeginStun(kStunGain, kSpeedCap);
            CameraShake(1);
            StopSound();
            isTakeDamage = false;
        }
        ByHealthAtWall();
        Turn();
    } else {
        turnTimer -= eng::Time::deltaTime();
    }
    // Runs on both paths, because a turn to the ball can change the direction without a wall.
    ApplyFacing();
}

// The tests run from high to low, so each also has an upper limit: the spawn attack covers 7 to 9
// and the stone rain 4 to 6. At 3 or less nothing matches and the chase in WallCheck takes over.
void LevelBoss3::ByHealthAtWall() {
    if (currentHealth >= 11) {
        StopSound();
        isWalk = false;
        isThrowStone = true;
    } else if (currentHealth == 10) {
        BurrowPhaseAtWall();
    } else if (currentHealth >= 7) {
        if (!isEnemySpawn) StartSpawnAttack();
    } else if (currentHealth >= 4) {
        isTopraktaWalk = false;
        StopSound();
        isWalk = false;
        isStoneAttack = true;
        stoneBas = true;
        // The burrow phase leaves 7 or more after its stun, which would pass the chase's test for
        // 4 turns as soon as health fell to 3.
        turnCount = 0;
    }
}

// At 10 health the walls count: the third sends the digger under the ground, the fourth
// releases the centipedes, and from the sixth on a wall stuns it once both are dead.
void LevelBoss3::BurrowPhaseAtWall() {
    // Counting stops at 6: a call entering with 5 makes it 6 and can stun in the same call. While
    // a centipede lives the count stays there, and each later wall only repeats the test below.
    if (turnCount <= kLastCountedTurn) {
        turnCount += 1;
        if (turnCount == kBurrowTurn) {
            // isWalk stays up, so the digger keeps walking to the next wall and only its walking
            // animation changes.
            isThrowStone = false;
            isTopraktaWalk = true;
            isConfused = false;
        } else if (turnCount == kReleaseTurn) {
            StartRoutine(KirkAyakBas());
        }
    }
    if (turnCount >= kStunFromTurn && CentipedesGone()) {
        isThrowStone = false;
        turnCount += 1;
        StopSound();
        BeginStun(kBurrowStunGain, kSpeedCap);
    }
}

// ---- animation events ----------------------------------------------------------------------------------

void LevelBoss3::TopraktanCikmaSesCal() { PlaySound(ToprakCikClip, kDigVolume); }

void LevelBoss3::ToprakGirSesCal() { PlaySound(ToprakGirClip, kDigVolume); }

void LevelBoss3::TakeDamageFalseYap() { isConfused = false; }
