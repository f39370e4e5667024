#include "enemies/SnailEnemy.h"

#include "enemies/WalkerCommon.h"
#include "enemies/WalkerProbe.h"
#include "engine/core/Time.h"

using eng::Vec3;

ROLLIVAN_REGISTER(SnailEnemy)

void SnailEnemy::Reflect(eng::FieldTable<SnailEnemy>& t) {
    t.field("isRun", &SnailEnemy::isRun)
        .field("isDeath", &SnailEnemy::isDeath)
        .field("isWait", &SnailEnemy::isWait)
        .field("isGoInShell", &SnailEnemy::isGoInShell)
        .field("isComeOutShell", &SnailEnemy::isComeOutShell)
        .field("HardEnemy", &SnailEnemy::HardEnemy)
        .field("WalkSpeed", &SnailEnemy::WalkSpeed)
        .field("RunSpeed", &SnailEnemy::RunSpeed)
        .field("inShellSecond", &SnailEnemy::inShellSecond)
        .field("TurnTime", &SnailEnemy::TurnTime)
        .field("merkezTransform", &SnailEnemy::merkezTransform)
        .field("isWalkingLeft", &SnailEnemy::isWalkingLeft)
        .field("EnemyFoot", &SnailEnemy::EnemyFoot)
        .field("DeathEffect", &SnailEnemy::DeathEffect)
        .field("WallLayer", &SnailEnemy::WallLayer)
        .field("DeathClip", &SnailEnemy::DeathClip)
        .field("BubbleClip", &SnailEnemy::BubbleClip)
        .field("OdulText", &SnailEnemy::OdulText)
        .field("PlayerLayer", &SnailEnemy::PlayerLayer)
        .field("inShellTimer", &SnailEnemy::inShellTimer)
        .field("runTimer", &SnailEnemy::runTimer)
        .field("turnTimer", &SnailEnemy::turnTimer);
}

void SnailEnemy::Start() { enemies::WalkerSetup(*this, 0.2f, false); }

void SnailEnemy::Update() {
    CheckWalls(transform()->localScale().x);
    updateEnemyMovementAndAnimation();
}

void SnailEnemy::CheckWalls(float direction) {
    enemies::ProbeRays rays{{0.1f, 0}, 1.15f, {-0.46f, 0}};
    enemies::PatrolProbe(*this, direction, rays);
}

void SnailEnemy::SetAnim(bool comeOut, bool run, bool goIn) {
    if (!Animator) return;
    Animator->SetBool("isComeOutShell", comeOut);
    Animator->SetBool("isRun", run);
    Animator->SetBool("isGoInShell", goIn);
}

void SnailEnemy::updateEnemyMovementAndAnimation() {
    if (isDeath) return;
    float dt = eng::Time::deltaTime();
    enemies::FaceTravel(*this);
    if (isGoInShell) {
        if (isComeOutShell) return;
        SetAnim(false, false, true);
        if (inShellTimer == inShellSecond) StartRoutine(siraliJump());
        if (inShellTimer > 0) inShellTimer -= dt;
        if (inShellTimer > 0 && inShellTimer < inShellSecond - 1.93f)
            enemies::MoveInOwnFrame(transform(), Direction * RunSpeed * dt);
        if (inShellTimer <= 0) {
            isComeOutShell = true;
            inShellTimer = inShellSecond;
            SetAnim(true, false, false);
        }
        return;
    }
    SetAnim(false, isRun, false);
    enemies::MoveInOwnFrame(transform(), Direction * (isRun ? RunSpeed : WalkSpeed) * dt);
}

eng::Routine SnailEnemy::siraliJump() {
    co_await eng::Wait(0.85);
    if (Rb) Rb->setVelocity({0, 3.65f});
}

void SnailEnemy::comeOutShell() {
    isGoInShell = false;
    isComeOutShell = false;
}

bool SnailEnemy::InvokeMethod(const std::string& name) {
    if (name != "comeOutShell") return false;
    comeOutShell();
    return true;
}

void SnailEnemy::EnemyKill(int i) {
    if (!isGoInShell) {
        isGoInShell = true;
        isComeOutShell = false;
        return;
    }
    if (isDeath) return;
    enemies::CommonDeath(*this, i, transform()->position() + Vec3(0, 0.5f, 0));
}

// Runs on the water, so it goes on while this behaviour is disabled; `self` tells
// whether the walker is still there after the wait.
eng::Routine SnailEnemy::EnemyDrown() {
    eng::Ref<SnailEnemy> self(this);
    if (!enemies::BeginDrown(*this)) co_return;
    co_await eng::Wait(enemies::kDrownDelay);
    if (self) enemies::FinishDrown(*self);
}

void SnailEnemy::OnCollisionEnter2D(const eng::Collision& c) { enemies::HurtBallOnContact(*this, c); }
