// The digger of the mountain pass, hidden in the ground until the fight starts. It walks from
// wall to wall, above ground or burrowed, and attacks by its health: at 11 and more each wall
// starts a throw of spinning stones; at 10 it burrows on its third wall and releases two
// centipedes on its fourth, and from its sixth on a wall stuns it once both are dead; at 7 to
// 9 it calls 1, 2, then 3 mushrooms out of two holes; at 4 to 6 it calls down a stone rain.
// At 3 and below it hunts the ball, burrowed at 1 and 2 until it has turned three times;
// after four turns the next wall stuns it. The ball hurts it only while it is stunned.
#pragma once
#include <vector>

#include "bosses/BossSkeleton.h"

class LevelBoss3 : public bosses::BossSkeleton {
    ROLLIVAN_COMPONENT(LevelBoss3)
public:
    LevelBoss3();
    static void Reflect(eng::FieldTable<LevelBoss3>& t);

    bool isStoneAttack = true;    // the stone rain's state
    bool isEnemySpawn = false;    // the called mushrooms are alive
    bool isTopraktaWalk = false;  // walking burrowed
    std::vector<eng::Ref<eng::SceneObject>> KirkAyaks;  // the two centipedes, hidden until released
    eng::AssetPath StoneAmmo;     // the thrown stone's template
    std::vector<eng::AssetPath> Enemys;  // mushroom templates of the spawn attack
    std::vector<eng::Ref<eng::SceneObject>> EnemySpawnTransform;  // the two holes
    eng::AssetPath WalkClip, FireClip, ToprakCikClip, ToprakGirClip, ConfusedClip, PopClip;
    eng::Ref<eng::SceneObject> StoneFirePosition;
    bool followAttack = false;  // the chase has reached its count
    bool stoneBas = false;      // a stone rain is to be launched
    int spawnCount = 1;         // mushrooms per spawn attack, up to 3
    bool isThrowStone = false;  // a throw attack is to start
    int spawnPoint = 0;
    int fireCount = 0;          // throws of the current throw attack
    float walkTimer = 0;        // to the next footstep
    bool confusedActive = true;  // walking since the last stun: the next stun cries
    int stoneCount = 8;         // a stone rain drops stoneCount + 1 warnings
    // Height of the warnings shown before the centipedes come out (arena coordinates).
    float centipedeWarningHeight = 4.45f;

    static constexpr float kWallRay = 1;
    static constexpr float kLookBehind = 10;
    static constexpr int kMaxSpawnCount = 3;

    int BossNumber() const override { return 3; }
    bool InvokeMethod(const std::string& name) override;
    void Start() override;
    // The digger waits hidden until the manager shows it at the start of the fight.
    void RevealForFight() override;

    // Animation events.
    void ThrowStoneFire();         // one stone, or two 0.25 s apart
    void TopraktanCikmaSesCal();   // coming out of the ground
    void ToprakGirSesCal();        // going into the ground
    void TakeDamageFalseYap();

protected:
    void RunLivingState() override;
    void WallCheck(float x) override;
    void OnWalkFrame() override;
    void WalkAnimation() override;
    void OnStunFrame() override;
    void OnStunEnded() override;
    void StunCountdownAnimation() override;
    void PauseAfterHitAnimation() override;

private:
    void WaitForMushrooms();
    void StoneRainStep();
    void ByHealthAtWall();
    void BurrowPhaseAtWall();
    void StartSpawnAttack();
    eng::Routine ThrowRoutine();
    eng::Routine DoubleThrow();
    void ThrowStone(float size);
    eng::Routine KirkAyakBas();
    eng::Routine CryAfter(double seconds);
    bool CentipedesGone() const;
    void ShowCentipede(size_t i);
    void SetAnims(bool walk, bool burrowed, bool confused, bool wait);
};
