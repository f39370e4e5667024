// The exit door and the completion panel: the door opens once the level manager says
// so, takes the ball in, and the panel slides in to raise the level, light the stars,
// fly the level's coins into the balance and show the ball smiling.
#pragma once
#include <string>
#include <vector>

#include "core/CompletionScreen.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace eng {
class Animator;
class Image;
class Text;
}  // namespace eng
class SwitchBlock;

class LevelComplete : public eng::Behaviour, public CompletionScreen {
    ROLLIVAN_COMPONENT(LevelComplete)
public:
    eng::Ref<eng::SceneObject> CompletePanelTransform;
    eng::Ref<eng::SceneObject> CanvasUIBilgi;
    eng::Ref<eng::SceneObject> AnaCanvas;
    eng::Ref<eng::SceneObject> StarsTransform;
    eng::Ref<eng::SceneObject> ButonsTransform;
    std::vector<eng::Ref<SwitchBlock>> Stars;
    eng::Ref<eng::SceneObject> CoinParent;
    eng::Ref<eng::SceneObject> CoinInstantLocation;
    eng::Ref<eng::Image> Glowing;
    eng::Ref<eng::Text> CoinTXT;
    eng::Ref<eng::SceneObject> LvlCompleteTxt;
    std::vector<eng::Ref<eng::SceneObject>> Confetti;
    eng::AssetPath CollectCoinIcon;
    eng::Ref<eng::SceneObject> CanvasPlayer;
    eng::Ref<eng::AudioSource> SesCal;
    eng::AssetPath CoinClip1, CoinClip2, StarActiveClip, KapiSesiClip, Quick1, WinClip, TapinakSlideKapiSes;
    eng::Ref<eng::Animator> Animator;
    std::string coins;
    bool islemOkey = false;

    static void Reflect(eng::FieldTable<LevelComplete>& t);
    void Start() override;
    void OnTriggerEnter2D(eng::Collider* other) override;

    eng::Routine KapiAc();
    void CompletePanelAc() override;
    void CompletePanelKapat();
    void TapinakTasKapiSesiCal();
    bool InvokeMethod(const std::string& name) override;
    bool PanelShowing() const override;

private:
    void CreditLevel(int c);
    eng::Routine LevelCompleteScreen(int c);
    // Shows `shownCoins_`, the balance as the flying icons have counted it so far.
    void ShowBalance();
    // The panel's next-level button: the level manager goes on.
    void SiradakiLeveliAc();
    void Play(const eng::AssetPath& clip);
    std::vector<eng::Ref<eng::SceneObject>> playerHuds_;  // hidden with CanvasUIBilgi
    bool credited_ = false;
    int shownCoins_ = 0;
};
