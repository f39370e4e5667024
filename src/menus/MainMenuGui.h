// The main menu: the current level, coins and lives, the progress bar to the next
// bonus or boss level, the selected ball rolling on the menu, the entrance animation
// of the buttons, play, the end-of-game reset screen and the rating prompt's timing.
#pragma once
#include <string>
#include <vector>

#include "core/VideoRequester.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng { class Text; class Slider; }

class MainMenuGui : public eng::Behaviour, public VideoRequester {
    ROLLIVAN_COMPONENT(MainMenuGui)
public:
    static inline MainMenuGui* mainmen = nullptr;

    eng::Ref<eng::Text> LevelTxt;
    eng::Ref<eng::Text> CointTxt;
    eng::Ref<eng::Text> ShopCoinTxt;
    eng::Ref<eng::Text> HealthCTxt;
    std::vector<eng::Ref<eng::SceneObject>> Buttons;
    std::vector<eng::Ref<eng::SceneObject>> AdsButtonPosition;
    eng::AudioMixer AudioMix;
    eng::Ref<eng::AudioSource> SesCal;
    eng::AssetPath FastQuickClip1;
    eng::AssetPath FastQuickClip2;
    eng::Ref<eng::Slider> StarSystemSlider;
    std::string coins;
    eng::Ref<eng::SceneObject> ShopMenuTransform;
    eng::Ref<eng::SceneObject> GameResetTransform;
    std::vector<eng::AssetPath> Balls;
    eng::Ref<eng::SceneObject> MainMenuBallTransform;
    eng::Ref<eng::SceneObject> currentBall;
    bool isOdul = false;
    int gameResetCount = 0;
    int rateCounter = 0;
    eng::Ref<eng::SceneObject> RateScreen;
    eng::Ref<eng::SceneObject> SpinWheelButton;
    eng::Ref<eng::SceneObject> LevelMapTransform;
    eng::Ref<eng::SceneObject> StarSystem;
    // Where the sibling game's page is; read from assets/data/links.json when empty.
    std::string QuellixURL;

    static void Reflect(eng::FieldTable<MainMenuGui>& t);
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    bool InvokeMethod(const std::string& name) override;

    void OyunaBasla();
    void LevelMapActive();
    void LevelMapKapat();
    void ShopMenuAc();
    void ShopKapat();
    void GameResetScreenAc();
    void GameResetScreenKapat();
    void OyunuSifirla();
    void QuellixClick();
    void FastQuick1Cal();
    void FastQuick2Cal();
    void StarSystemSliderSet();
    void UpdateBallRotation();
    void SettingsUpdate();
    // The menu's three rewarded videos: 1000 coins, 2 health, skipping the current level.
    void FreeCoinAds();
    void FreeHealthAds();
    void SkipLevelIcinReklamGoster();

    // The menu's own video (skip level): the ad service raises this flag.
    bool VideoRewardFlag() const override { return isOdul; }
    void SetVideoRewardFlag(bool earned) override { isOdul = earned; }

    // The level a milestone bar measures against: the next bonus or boss level.
    static int ProgressMilestone(int level);

private:
    void OyunBaslangiciAtamlari();
    void CreateMenuBall();
    void RateCountAtama();
    eng::Routine ButtonStartScale();
    float EntranceScale(const eng::SceneObject* button) const;
    eng::Routine OdulKontrol();
    eng::Routine CallLater(float seconds, void (MainMenuGui::*fn)());
    eng::Routine CallRepeating(float first, float every, void (MainMenuGui::*fn)());
};
