/*
 * Runs the patrol probe and the shell phase that the turtle and the snail share. CheckWalls keeps
 * isRun and runTimer up to date from what the rays see, and the subclasses turn these into speed.
 * GoIntoShell sets isGoInShell, UpdateShellPhase then runs the phase on inShellTimer, and
 * isComeOutShell marks the wait for the come-out clip. The clip's event clears both flags, which
 * puts the walker back on patrol.
 */
#include "enemies/ShellWalkerEnemy.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"

namespace enemies {

void ShellWalkerEnemy::Start() {
    WalkerEnemy::Start();
    // UpdateShellPhase knows the start of a phase by these two being equal, so the timer must
    // begin exactly full.
    inShellTimer = inShellSecond;
}

void ShellWalkerEnemy::CheckWalls(float s) {
    using eng::Physics;
    float dt = eng::Time::deltaTime();
    eng::Vec2 centre = ProbeCentre();
    eng::QueryBatch probes;  // the rays only look: the world is brought up to date once
    eng::RaycastHit wall =
        Physics::Raycast(centre + traits_.rays.wallOffset, Forward(s), traits_.rays.wallLength, WallLayer);
    eng::RaycastHit sight = Physics::Raycast(centre, Forward(s), 10, PlayerLayer);
    eng::RaycastHit ground = Physics::Raycast(ProbeFoot() + traits_.rays.footOffset, eng::Vec2::Down(), 0.6f, WallLayer);

    if (HardEnemy &&
        SeesLiveBall(Physics::Raycast(transform()->position().xy(), Backward(s), 10, PlayerLayer))) {
        isWalkingLeft = !isWalkingLeft;
        isRun = true;
        runTimer = 10;
    }

    TurnAtWallOrEdge(bool(wall), bool(ground));

    // The timer runs down only while the sight ray hits nothing; a hit on something not tagged as
    // the player leaves both the run and its timer as they are.
    if (sight) {
        if (sight.collider->CompareTag("Player")) {
            isRun = true;
            runTimer = 10;
        }
    } else if (isRun) {
        if (runTimer <= 0) isRun = false;
        else runTimer -= dt;
    }
}

void ShellWalkerEnemy::SetAnim(bool comeOut, bool move, bool goIn) {
    if (!Animator) return;
    Animator->SetBool("isComeOutShell", comeOut);
    Animator->SetBool(traits_.moveFlag, move);
    Animator->SetBool("isGoInShell", goIn);
}

bool ShellWalkerEnemy::UpdateShellPhase() {
    if (!isGoInShell) return false;
    if (isComeOutShell) return true;  // waits for the comeOutShell event
    float dt = eng::Time::deltaTime();
    SetAnim(false, false, true);
    // True only on the first update of a phase, since the next line lowers the timer; this keeps
    // the hops from being started again.
    if (inShellTimer == inShellSecond) StartRoutine(siraliJump());
    // The slide below runs while the timer is between 0 and inShellSecond - slideAfter: with 5 s
    // and 2.8 s, from 2.2 s left down to 0.
    if (inShellTimer > 0) inShellTimer -= dt;
    // The shell slides once its hops are over.
    if (inShellTimer > 0 && inShellTimer < inShellSecond - traits_.slideAfter) MoveInOwnFrame(Direction * RunSpeed * dt);
    if (inShellTimer <= 0) {
        isComeOutShell = true;
        // Refilled here so that the next phase again starts with a full timer.
        inShellTimer = inShellSecond;
        SetAnim(true, false, false);
    }
    return true;
}

// Each hop follows its own wait, so two hops come 0.85 s and 1.7 s after the start.
eng::Routine ShellWalkerEnemy::siraliJump() {
    for (int hop = 0; hop < traits_.hops; ++hop) {
        co_await eng::Wait(0.85);
        if (Rb) Rb->setVelocity({0, 3.65f});
    }
}

void ShellWalkerEnemy::comeOutShell() {
    isGoInShell = false;
    isComeOutShell = false;
}

bool ShellWalkerEnemy::InvokeMethod(const std::string& name) {
    if (name != "comeOutShell") return false;
    comeOutShell();
    return true;
}

bool ShellWalkerEnemy::GoIntoShell() {
    // This holds whatever isDeath is: a dead walker out of its shell is about to vanish anyway.
    if (isGoInShell) return false;
    isGoInShell = true;
    isComeOutShell = false;
    return true;
}

void ShellWalkerEnemy::KillInShell(int i) {
    if (isDeath) return;
    CommonDeath(i, transform()->position() + eng::Vec3(0, 0.5f, 0));
}

}  // namespace enemies
