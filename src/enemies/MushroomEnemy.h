// The mushroom: hops along a floor, turning at walls and edges. With distanceAttack it
// sleeps while the ball is far, wakes when it comes within distanceAttackMeter and starts
// hopping a second later. It is moved only by its walk animation's hops (Movement).
// One stomp kills it.
#pragma once
#include "enemies/WalkerEnemy.h"

class MushroomEnemy : public enemies::WalkerEnemy {
    ROLLIVAN_COMPONENT(MushroomEnemy)
public:
    MushroomEnemy();
    static void Reflect(eng::FieldTable<MushroomEnemy>& t);

    bool isMove = false;     // up and hopping
    bool isDormant = false;  // asleep
    bool distanceAttack = false;  // sleeps until the ball is near
    float distanceAttackMeter = 6;  // horizontal distance below which it wakes
    float DormantSecond = 6;
    eng::Ref<eng::SceneObject> PlayerPosition;  // the ball, found by its tag at start
    float isDormantTimer = 0;
    float distanceWithCharacter = 0;  // last measured horizontal distance to the ball

    void Start() override;
    void CheckWalls(float s) override;
    void updateEnemyMovementAndAnimation() override;
    void EnemyKill(int i) override;
    // Called by the walk animation at each hop.
    void Movement();
    bool InvokeMethod(const std::string& name) override;

private:
    void SleepOrWake();
};
