// The controller of one level: it creates the ball from the selected skin, sets up the
// ground, shows the caption, counts the stars and captives the exit waits for, fills the
// star bar, opens the exit once everything is collected and the ball is near, and runs
// the revive and failure panels that follow a death with no lives left.
#pragma once
#include <string>
#include <vector>

#include "core/LevelHost.h"
#include "core/RewardKind.h"
#include "core/VideoRequester.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace eng {
class Image;
class Slider;
class Text;
}  // namespace eng

class LevelManager : public eng::Behaviour, public LevelHost, public ReviveHost, public VideoRequester {
    ROLLIVAN_COMPONENT(LevelManager)
public:
    int CollectStarsValue = 0;
    static inline LevelManager* level = nullptr;
    eng::Ref<eng::Slider> StarBarSlider;
    eng::Ref<eng::Image> CompStarUI;
    eng::AssetPath StarComp;
    float StarSliderValue = 0;
    eng::Ref<eng::Text> collectStarTxt;
    eng::Ref<eng::Text> TahtaLvlTxt;
    eng::Ref<eng::AudioSource> SesCal;
    eng::AssetPath FastTransation1;
    eng::AssetPath FastTransation2;
    eng::Ref<eng::SceneObject> ReviveFailedScreenCanvas;
    eng::Ref<eng::SceneObject> ReviveScreenTransform;
    eng::Ref<eng::SceneObject> FailedScreenTransform;
    eng::Ref<eng::SceneObject> ReviveButton;
    eng::Ref<eng::SceneObject> RevivePlayerTransform;
    eng::Ref<eng::SceneObject> FailedTxt;
    eng::Ref<eng::SceneObject> FailedButtons;
    eng::Ref<eng::SceneObject> FailedPlayerTransform;
    eng::Ref<eng::Image> ReviveTimerBarImage;
    bool isRevive = false;
    bool isOdul = false;
    bool isOpenDoor = false;
    bool isOdulPasif = false;
    eng::Ref<eng::SceneObject> PlayerTransform;
    eng::Ref<eng::SceneObject> KapiTransform;
    int captiveBall = 0;
    bool CameraMovementStop = false;
    float CameraStopValueY = 0;
    std::vector<eng::Ref<eng::SceneObject>> Zemins;
    eng::AssetPath ZeminMetarial;
    std::vector<eng::AssetPath> Balls;
    bool normalLevel = true;
    float mesafe = 0;
    bool isOkeyIslemler = false;
    bool isFirstRevive = true;
    bool isFirstFailed = true;

    // How near the ball must be for the exit to open.
    static constexpr float kDoorOpenDistance = 8;

    static void Reflect(eng::FieldTable<LevelManager>& t);
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void RevivePanelAc();
    eng::Routine RevivePanel();
    void ReviveIcinReklamGoster();
    void RevivePanelKapatFailedAc();
    void RevivePanelKapat();
    void FailedPanelAc();
    eng::Routine FailedPanel();
    void FailedPanelKapat();
    void SkipLevelIcinReklamGoster();
    void SiradakiLeveliAc();
    void LevelTurKontrol();
    bool InvokeMethod(const std::string& name) override;

    // The level's end, for the exit door and its panel.
    bool HostsBossLevel() const override { return false; }
    bool ExitTakesBall() const override;
    const std::vector<eng::AssetPath>& BallTemplates() const override { return Balls; }
    void PlayPanelSlide(PanelSlide slide) override;
    // The ball's death with no lives left, and the camera's climb after it.
    void OfferRevive() override { RevivePanelAc(); }
    CameraStop CameraStopAfterDeath() const override { return {CameraMovementStop, CameraStopValueY}; }
    // The revive and skip-level videos: the ad service raises these flags.
    bool VideoRewardFlag() const override { return isOdul; }
    void SetVideoRewardFlag(bool earned) override { isOdul = earned; }
    void VideoClosedUnearned() override { isOdulPasif = true; }

private:
    void CreatePlayer();
    void SetUpGround();
    void UpdateStarBar();
    void UpdateExit();
    void UpdateReviveCountdown();
    void RequestVideo(RewardKind kind);
    eng::Routine OdulKontrol();
    eng::Routine OdulKapatildi();
    void PlayClip(const eng::AssetPath& clip);
    bool playerCreated_ = false;
    bool failedPanelShowing_ = false;  // slid in and not yet sent away
};
