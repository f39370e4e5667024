// The spider of the temple cave. It walks from wall to wall and attacks at each wall it
// reaches, by its health: at 8 and more it squirts webs straight ahead; at 5 to 7 it calls
// hedgehogs out of two holes and waits until none is left; at 3 and 4, and again at 1, it
// calls down a rain of webs announced by warnings. At 2 it hunts the ball: walls and a ball
// close behind it turn it, the fourth turn ends in a bite, and the wall after the bite
// stuns it. After every attack it stands stunned, the only time the ball can hurt it.
#pragma once
#include <vector>

#include "bosses/BossSkeleton.h"
#include "engine/physics/Collider.h"

class LevelBoss2 : public bosses::BossSkeleton {
    ROLLIVAN_COMPONENT(LevelBoss2)
public:
    LevelBoss2();
    static void Reflect(eng::FieldTable<LevelBoss2>& t);

    bool isWebAttack = true;  // attacking (whichever attack the health selects)
    std::vector<eng::AssetPath> Enemys;  // hedgehog templates of the spawn attack
    std::vector<eng::Ref<eng::SceneObject>> EnemySpawnTransform;  // the two holes
    eng::AssetPath FireClip, WalkClip, SpiderAttackClip, PopClip;
    eng::AssetPath webAmmo;                 // the web shot's template
    eng::Ref<eng::Collider> coll;           // moved at death
    eng::Ref<eng::SceneObject> webFirePosition;
    bool webBas = false;       // a web rain is to be launched
    bool enemySpawn = true;    // a spawn attack may start (false while its hedgehogs live)
    int spawnCount = 1;        // hedgehogs per spawn attack, one more after each
    int spawnPoint = 0;        // the hole of the hedgehog being called
    bool bitAttack = false;    // biting
    float walkTimer = 0;       // to the next footstep
    int webCount = 8;          // a web rain drops webCount + 1 warnings
    int fireCount = 0;         // squirts of the current web-fire attack
    bool currentWebFire = true;  // a web-fire attack may start

    static constexpr float kWallRay = 4.1f;
    static constexpr float kLookBehind = 10;

    int BossNumber() const override { return 2; }
    bool InvokeMethod(const std::string& name) override;

    // Animation events.
    void SpiderWebFire();        // one squirt: one web, or two 0.25 s apart
    void SpiderAttackClipCal();  // the bite's sound
    void SpiderTakeDamageCal();  // the stunned cry
    void biteAttackBitir();      // the bite is over: walk, and the next wall stuns
    void TakeDamageFalseYap();

    // A web-fire attack is running (its squirts and the wait after them).
    bool WebFireRunning() const { return webFireRunning_; }

protected:
    void RunLivingState() override;
    void WallCheck(float x) override;
    void OnWalkFrame() override;
    void PauseAfterHitAnimation() override;
    float HitSoundVolume(bool trigger) const override { return trigger ? 1.0f : 1.1f; }
    void BeforeKill() override;

private:
    void AttackByHealth();
    void StartSpawnAttack();
    void EndSpawnAttackOnceCleared();
    void WebRainStep();
    void Bite();
    eng::Routine WebFire();
    eng::Routine DoubleShot();
    void ShootWeb(float raise);
    bool webFireRunning_ = false;
};
