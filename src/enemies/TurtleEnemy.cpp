/*
 * Gives the shared shell walker the turtle's figures and adds standing still and a walking mode.
 * The movement update lets the shell phase go first, then isWait, then the walk or run. EnemyKill
 * also sets the pace for the time after the shell.
 */
#include "enemies/TurtleEnemy.h"

#include "engine/core/Time.h"

ROLLIVAN_REGISTER(TurtleEnemy)

namespace {

// The hops start at 0.85 s and 1.7 s, before the slide at 2.8 s.
const enemies::ShellWalkerTraits kTurtle{
    .speedJitter = 0.1f,
    .randomDepth = true,
    .rays = {.wallOffset = {0.15f, 0}, .wallLength = 1.25f, .footOffset = {-0.1f, 0}},
    .slideAfter = 2.8f,
    .hops = 2,
    .moveFlag = "isWalk",
};

}  // namespace

TurtleEnemy::TurtleEnemy() : ShellWalkerEnemy(kTurtle) {
    WalkSpeed = 1;
    RunSpeed = 2;
    inShellSecond = 5;
}

void TurtleEnemy::Reflect(eng::FieldTable<TurtleEnemy>& t) {
    t.FIELD(isWalk);
    ReflectWalker(t);
    ReflectShellWalker(t);
}

void TurtleEnemy::updateEnemyMovementAndAnimation() {
    if (isDeath) return;
    FaceTravel();
    if (UpdateShellPhase()) return;
    if (isWait) {
        SetAnim(false, false, false);
        return;
    }
    // isRun wins over isWalk, so a shelled turtle that sees the ball again runs once more.
    float speed = (!isWalk || isRun) ? RunSpeed : WalkSpeed;
    SetAnim(false, true, false);
    MoveInOwnFrame(Direction * speed * eng::Time::deltaTime());
}

void TurtleEnemy::EnemyKill(int i) {
    if (GoIntoShell()) {
        // Out of its shell a stomp only shells it; it walks (not runs) when it comes out.
        isWalk = true;
        isRun = false;
        return;
    }
    KillInShell(i);
}
