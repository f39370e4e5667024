// The flow of a boss level, beside the ordinary level manager: the power-up panel (double
// health and double damage for a video each, then start), the boss's entrance, the boss
// music, the coin magnet once the boss has died, and the exit that opens when the boss is
// gone and its coins are collected. In a boss level it speaks for the level's end.
#pragma once
#include <string>
#include <vector>

#include "core/LevelHost.h"
#include "core/RewardKind.h"
#include "core/VideoRequester.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace eng {
class Image;
}
namespace bosses {
class BossSkeleton;
}

class BossLevelManager : public eng::Behaviour, public LevelHost, public VideoRequester {
    ROLLIVAN_COMPONENT(BossLevelManager)
public:
    static inline BossLevelManager* bosslevel = nullptr;

    bool isOdul = false;  // a power-up video was earned
    eng::Ref<eng::SceneObject> BoostersScreen;
    eng::Ref<eng::SceneObject> BoostersCanvas;
    eng::Ref<eng::SceneObject> BossCharacter;
    eng::Ref<eng::SceneObject> StartEffect;
    eng::Ref<eng::Image> SelectIconHealth;
    eng::Ref<eng::Image> SelectIconDamage;
    eng::Ref<eng::AudioSource> SesCal;
    eng::AssetPath FastClip1;  // the panel comes in
    eng::AssetPath FastClip2;  // the panel goes out
    eng::AssetPath PositiveClip;
    eng::AssetPath FastTransation1, FastTransation2;  // the completion panel's slides
    eng::Ref<eng::SceneObject> LevelFinishParticle;  // at the exit door, which is its parent
    std::vector<eng::AssetPath> Balls;
    eng::Ref<eng::SceneObject> Coins;  // the arena's coins: collected ones remove themselves
    bool magnet = true;  // the coin magnet has not run yet

    static constexpr float kPanelStartDelay = 0.25f;
    static constexpr float kMusicDelay = 0.3f;
    static constexpr float kPanelShownY = -187, kPanelGoneY = 1800;
    static constexpr int kExitCheckFrames = 200;
    static constexpr int kCoinsLeftForExit = 3;

    static void Reflect(eng::FieldTable<BossLevelManager>& t);
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    bool InvokeMethod(const std::string& name) override;

    // The panel's buttons.
    void DoubleHealthIcinReklamGoster();
    void DoubleDamageIcinReklamGoster();
    void BoostersScreenKapat();
    // Called after their delays from the start.
    void BoostersScreenStart();
    void BossMuzikBaslat();
    void StartIslemBasla();
    void YurumeyeGec();

    // The boss of the arena (the one BossCharacter carries), or null.
    bosses::BossSkeleton* Boss() const;
    // The exit has opened.
    bool ExitOpen() const;

    // The level's end.
    bool HostsBossLevel() const override { return true; }
    bool ExitTakesBall() const override { return true; }
    const std::vector<eng::AssetPath>& BallTemplates() const override { return Balls; }
    void PlayPanelSlide(PanelSlide slide) override;

    // Videos earned for the panel.
    bool VideoRewardFlag() const override { return isOdul; }
    void SetVideoRewardFlag(bool earned) override { isOdul = earned; }

private:
    eng::Routine After(float seconds, void (BossLevelManager::*step)());
    eng::Routine BossStart();
    eng::Routine OdulKontrol();
    eng::Routine MagnetActive();
    void RequestVideo(RewardKind kind);
    void StartMagnetOnceCoinsShow();
    void OpenExitWhenClear();
    void SetBallHeld(bool held);
    void Play(const eng::AssetPath& clip);
};
