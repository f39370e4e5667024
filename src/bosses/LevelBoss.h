// The frog of the first boss arena: it walks from wall to wall and, while its health is
// above 3 or down to 1, each wall it reaches calls down a rain of stones announced by
// warnings, after which it stands stunned. At 2 and 3 health it drops the stones and hunts
// the ball instead: walls turn it, so does a ball close behind it, and the fourth turn
// brings out its tongue; the wall after that stuns it. The ball hurts it only by touching
// it while it is stunned.
#pragma once
#include "bosses/BossSkeleton.h"

class LevelBoss : public bosses::BossSkeleton {
    ROLLIVAN_COMPONENT(LevelBoss)
public:
    LevelBoss();
    static void Reflect(eng::FieldTable<LevelBoss>& t);

    bool isStoneAttack = true;  // the stone attack's state
    bool tongAttack = false;    // the tongue attack's state
    bool stoneBas = false;      // a stone rain is to be launched
    int stoneCount = 6;         // a rain drops stoneCount + 1 stones
    int dmgValue = 0;           // 1 after a walking frame, 0 once the stun's cry has played
    eng::AssetPath FrogJumpClip;

    static constexpr float kWallRay = 1.375f;
    static constexpr float kLookBehind = 10;

    int BossNumber() const override { return 1; }
    bool InvokeMethod(const std::string& name) override;

    // Animation events.
    void tongAttackBitir();  // the tongue is back: walk, and the next wall stuns
    void FrogSesCal();       // a hop: one time in four it croaks
    void TakeDamageFalseYap();

protected:
    void RunLivingState() override;
    void WallCheck(float x) override;
    void OnWalkFrame() override { dmgValue = 1; }
    void OnStunFrame() override;
    void OnHit() override { if (Animator) Animator->SetTrigger("isHit"); }

private:
    void StoneAttack();
    void TongueAttack();
};
