// The snail: the turtle's slower cousin. It never stands still (isWait is kept for the
// scenes), hops once in its shell and slides sooner.
#pragma once
#include "enemies/ShellWalkerEnemy.h"

class SnailEnemy : public enemies::ShellWalkerEnemy {
    ROLLIVAN_COMPONENT(SnailEnemy)
public:
    SnailEnemy();
    static void Reflect(eng::FieldTable<SnailEnemy>& t);

    void updateEnemyMovementAndAnimation() override;
    void EnemyKill(int i) override;
};
