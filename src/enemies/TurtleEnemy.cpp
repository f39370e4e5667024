#include "enemies/TurtleEnemy.h"

#include "enemies/WalkerProbe.h"
#include "enemies/WalkerCommon.h"
#include "engine/core/Time.h"

using eng::Vec2;
using eng::Vec3;

ROLLIVAN_REGISTER(TurtleEnemy)

void TurtleEnemy::Reflect(eng::FieldTable<TurtleEnemy>& t) {
    t.field("isWalk", &TurtleEnemy::isWalk)
        .field("isRun", &TurtleEnemy::isRun)
        .field("isDeath", &TurtleEnemy::isDeath)
        .field("isWait", &TurtleEnemy::isWait)
        .field("isGoInShell", &TurtleEnemy::isGoInShell)
        .field("isComeOutShell", &TurtleEnemy::isComeOutShell)
        .field("HardEnemy", &TurtleEnemy::HardEnemy)
        .field("WalkSpeed", &TurtleEnemy::WalkSpeed)
        .field("RunSpeed", &TurtleEnemy::RunSpeed)
        .field("inShellSecond", &TurtleEnemy::inShellSecond)
        .field("TurnTime", &TurtleEnemy::TurnTime)
        .field("merkezTransform", &TurtleEnemy::merkezTransform)
        .field("isWalkingLeft", &TurtleEnemy::isWalkingLeft)
        .field("EnemyFoot", &TurtleEnemy::EnemyFoot)
        .field("DeathEffect", &TurtleEnemy::DeathEffect)
        .field("WallLayer", &TurtleEnemy::WallLayer)
        .field("DeathClip", &TurtleEnemy::DeathClip)
        .field("BubbleClip", &TurtleEnemy::BubbleClip)
        .field("OdulText", &TurtleEnemy::OdulText)
        .field("PlayerLayer", &TurtleEnemy::PlayerLayer)
        .field("inShellTimer", &TurtleEnemy::inShellTimer)
        .field("runTimer", &TurtleEnemy::runTimer)
        .field("turnTimer", &TurtleEnemy::turnTimer);
}

void TurtleEnemy::Start() { enemies::WalkerSetup(*this, 0.1f, true); }

void TurtleEnemy::Update() {
    CheckWalls(transform()->localScale().x);
    updateEnemyMovementAndAnimation();
}

void TurtleEnemy::CheckWalls(float direction) {
    enemies::ProbeRays rays{{0.15f, 0}, 1.25f, {-0.1f, 0}};
    enemies::PatrolProbe(*this, direction, rays);
}

void TurtleEnemy::SetAnim(bool comeOut, bool walk, bool goIn) {
    if (!Animator) return;
    Animator->SetBool("isComeOutShell", comeOut);
    Animator->SetBool("isWalk", walk);
    Animator->SetBool("isGoInShell", goIn);
}

void TurtleEnemy::updateEnemyMovementAndAnimation() {
    if (isDeath) return;
    float dt = eng::Time::deltaTime();
    enemies::FaceTravel(*this);
    if (isGoInShell) {
        if (isComeOutShell) return;
        SetAnim(false, false, true);
        if (inShellTimer == inShellSecond) StartRoutine(siraliJump());
        if (inShellTimer > 0) inShellTimer -= dt;
        // The shell slides once its hops are over.
        if (inShellTimer > 0 && inShellTimer < inShellSecond - 2.8f)
            enemies::MoveInOwnFrame(transform(), Direction * RunSpeed * dt);
        if (inShellTimer <= 0) {
            isComeOutShell = true;
            inShellTimer = inShellSecond;
            SetAnim(true, false, false);
        }
        return;
    }
    if (isWait) {
        SetAnim(false, false, false);
        return;
    }
    float speed = (!isWalk || isRun) ? RunSpeed : WalkSpeed;
    SetAnim(false, true, false);
    enemies::MoveInOwnFrame(transform(), Direction * speed * dt);
}

eng::Routine TurtleEnemy::siraliJump() {
    for (int hop = 0; hop < 2; ++hop) {
        co_await eng::Wait(0.85);
        if (Rb) Rb->setVelocity({0, 3.65f});
    }
}

void TurtleEnemy::comeOutShell() {
    isGoInShell = false;
    isComeOutShell = false;
}

bool TurtleEnemy::InvokeMethod(const std::string& name) {
    if (name != "comeOutShell") return false;
    comeOutShell();
    return true;
}

void TurtleEnemy::EnemyKill(int i) {
    if (!isGoInShell) {
        // Out of its shell a stomp only shells it; it walks (not runs) when it comes out.
        isGoInShell = true;
        isComeOutShell = false;
        isWalk = true;
        isRun = false;
        return;
    }
    if (isDeath) return;
    enemies::CommonDeath(*this, i, transform()->position() + Vec3(0, 0.5f, 0));
}

// Runs on the water, so it goes on while this behaviour is disabled; `self` tells
// whether the walker is still there after the wait.
eng::Routine TurtleEnemy::EnemyDrown() {
    eng::Ref<TurtleEnemy> self(this);
    if (!enemies::BeginDrown(*this)) co_return;
    co_await eng::Wait(enemies::kDrownDelay);
    if (self) enemies::FinishDrown(*self);
}

void TurtleEnemy::OnCollisionEnter2D(const eng::Collision& c) { enemies::HurtBallOnContact(*this, c); }
