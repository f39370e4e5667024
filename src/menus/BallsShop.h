// The ball shop's list: one row per skin with a live preview, its price or level lock,
// a buy-or-select button and a video button, built from the store each time the menu
// starts. It also owns the skins' shared rules: which skin is locked, selecting one
// (ending any free try) and replacing the ball that stands on the menu.
#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "menus/Ball.h"

class BuyButtonBall;
class GetAdsButton;

class BallsShop : public eng::Behaviour {
    ROLLIVAN_COMPONENT(BallsShop)
public:
    static inline BallsShop* BallShop = nullptr;

    std::vector<Ball> ballList;
    eng::AssetPath ballOgeTutucuPrefab;  // the row template
    eng::Ref<eng::SceneObject> ballpanel;
    eng::Ref<eng::SceneObject> MainMenuBallPosition;
    eng::Ref<eng::AudioSource> sescal;
    std::vector<eng::Ref<eng::SceneObject>> BuyButonList;
    std::vector<eng::Ref<eng::SceneObject>> AdsButonList;
    std::vector<eng::Ref<eng::SceneObject>> UnlockButton;
    std::string price;

    static void Reflect(eng::FieldTable<BallsShop>& t);
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ballListprint();
    void MainMenuBallUpdate(int ballID);

    // ---- what the rows' buttons share ----
    Ball* FindBall(int ballID);
    int IndexOf(int ballID) const;
    BuyButtonBall* BuyButtonAt(size_t index) const;
    GetAdsButton* AdsButtonAt(size_t index) const;
    // Locked until its level: a level-locked skin below its required level.
    static bool IsLevelLocked(const Ball& b);
    // The unlock button over a locked skin, the buy button otherwise.
    void ShowSaleButtons(size_t index);
    // Every skin's selection mark off.
    void ClearSelectionMarks();
    // Marks skin `index` selected, stores it as the selected skin and puts it on the menu.
    void MarkSelected(size_t index);
    // Ends every free try: their store keys go and their rows are for sale (or locked) again.
    void EndFreeTries();
    void EndFreeTry(size_t index);
    void Play(const eng::AssetPath& clip);
    int Coins() const;

private:
    eng::Routine BuildAfterStart();
    void PrepareRow(size_t index, eng::SceneObject* row);
    void PlacePreview(const Ball& b, eng::SceneObject* row);
    void RefreshAffordability();
    int shownCoins_ = -1;  // the balance the buy buttons were last set for
};
