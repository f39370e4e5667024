// The hedgehog: patrols a floor and, once it sees the ball, curls up and rolls at it for
// as long as it sees it and ten seconds more. The hard one also watches behind and turns
// on the ball; the extra-hard one watches behind too and jumps at a ball close ahead.
// One stomp kills it.
#pragma once
#include "enemies/WalkerEnemy.h"

class HedgehogEnemy : public enemies::WalkerEnemy {
    ROLLIVAN_COMPONENT(HedgehogEnemy)
public:
    HedgehogEnemy();
    static void Reflect(eng::FieldTable<HedgehogEnemy>& t);

    bool isRolling = false;  // rolling at the ball (set by the curl-up animation's end)
    bool isWalk = false;
    bool isRun = false;
    bool isAttack = false;
    bool isJump = false;
    bool xLHardEnemy = false;  // watches behind and jumps at the ball
    eng::Ref<eng::SceneObject> Goz;  // the eye: the forward rays start here
    float attackTimer = 5;  // seconds of rolling left
    float jumpTimer = 5;    // seconds until the next jump may start

    void CheckWalls(float s) override;
    void updateEnemyMovementAndAnimation() override;
    void EnemyKill(int i) override;
    // Called by the animator at the end of the curl-up animation.
    void RollingActive();
    bool InvokeMethod(const std::string& name) override;

private:
    eng::Vec2 EyePoint() const;
    void Flip() { isWalkingLeft = !isWalkingLeft; }
    void StartAttack();
    // The extra-hard hedgehog's hop at a ball close ahead.
    void TryJump(float s, const eng::RaycastHit& jumpRay);
    void TurnAtStepWallOrEdge(const eng::RaycastHit& low, const eng::RaycastHit& high, bool groundAhead);
    void RollOrEndAttack();
    void SetAnim(bool walk, bool goToBall, bool rolling);
};
