/*
 * Gives the shared shell walker the snail's figures and picks its speed on each movement update.
 * The shell phase comes first and, while it lasts, replaces the normal crawl. EnemyKill offers
 * each stomp to GoIntoShell and kills only when that refuses it.
 */
#include "enemies/SnailEnemy.h"

#include "engine/core/Time.h"

ROLLIVAN_REGISTER(SnailEnemy)

namespace {

// The single hop starts 0.85 s into the phase, well before the slide at 1.93 s.
const enemies::ShellWalkerTraits kSnail{
    .speedJitter = 0.2f,
    .randomDepth = false,
    .rays = {.wallOffset = {0.1f, 0}, .wallLength = 1.15f, .footOffset = {-0.46f, 0}},
    .slideAfter = 1.93f,
    .hops = 1,
    .moveFlag = "isRun",
};

}  // namespace

SnailEnemy::SnailEnemy() : ShellWalkerEnemy(kSnail) {
    WalkSpeed = 0.8f;
    RunSpeed = 1.6f;
    inShellSecond = 6;
}

void SnailEnemy::Reflect(eng::FieldTable<SnailEnemy>& t) {
    ReflectWalker(t);
    ReflectShellWalker(t);
}

// Always on the move: at running speed while it chases, else at walking speed.
void SnailEnemy::updateEnemyMovementAndAnimation() {
    if (isDeath) return;
    FaceTravel();
    if (UpdateShellPhase()) return;
    SetAnim(false, isRun, false);
    MoveInOwnFrame(Direction * (isRun ? RunSpeed : WalkSpeed) * eng::Time::deltaTime());
}

void SnailEnemy::EnemyKill(int i) {
    if (GoIntoShell()) return;
    KillInShell(i);
}
