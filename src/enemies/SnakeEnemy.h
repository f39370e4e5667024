// The snake: patrols a floor like the walkers, turning at walls and edges. With
// `distanceMove` it moves only while the ball is near and otherwise idles, picking one of
// its two idle looks every 10 s. Killed in a boss's arena it pays nothing.
#pragma once
#include "enemies/WalkerEnemy.h"
#include "engine/physics/Collider.h"

class SnakeEnemy : public enemies::WalkerEnemy {
    ROLLIVAN_COMPONENT(SnakeEnemy)
public:
    SnakeEnemy() : WalkerEnemy(/*speed jitter*/ 0.2f, /*random depth*/ true) {}
    static void Reflect(eng::FieldTable<SnakeEnemy>& t);

    bool distanceMove = false;          // moves only while the ball is near
    float distanceWithCharacter = 6;    // how near, horizontally
    eng::Ref<eng::Collider> coll;       // switched off at death
    float distanceAttackMeter = 0;      // the last measured distance to the ball
    float idleTimer = 0;                // to the next idle look

    void CheckWalls(float s) override;
    void updateEnemyMovementAndAnimation() override;
    void EnemyKill(int i) override;

private:
    void Idle();
};
