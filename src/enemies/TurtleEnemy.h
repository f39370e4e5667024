// The turtle: patrols a floor, turns at walls and edges, runs once it sees the ball, and
// may stand still (isWait). The first stomp sends it into its shell (two hops, then a
// slide); a stomp in the shell kills it.
#pragma once
#include "enemies/ShellWalkerEnemy.h"

class TurtleEnemy : public enemies::ShellWalkerEnemy {
    ROLLIVAN_COMPONENT(TurtleEnemy)
public:
    TurtleEnemy();
    static void Reflect(eng::FieldTable<TurtleEnemy>& t);

    bool isWalk = false;  // walks at walking speed (else runs)

    void updateEnemyMovementAndAnimation() override;
    void EnemyKill(int i) override;
};
