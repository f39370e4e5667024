// The level flow on a shipped level, the way a player meets it: the completion panel,
// the pause menu, the revive and failure panels and the loading cover, all as the level
// scene and its templates ship.
#include "ShippedLevel.h"
#include "core/PlayerBilgiler.h"
#include "core/StoreKeys.h"
#include "engine/input/Input.h"
#include "flow/LevelComplete.h"
#include "flow/LevelManager.h"
#include "flow/LoadingScreen.h"
#include "flow/PauseMenu.h"
#include "player/Player.h"

using eng::SceneObject;
using eng::Store;

namespace {

constexpr int kLevelOneTally = 2600;  // what level 1's solution collects

class ShippedLevelFlow : public ShippedLevel {
protected:
    // Level 1 on a store with 100 coins, its tally as the solution leaves it.
    void LoadLevelOne() {
        Store::Get().SetInt(keys::Coins, 100);
        Store::Get().SetInt(keys::currentLevel, 1);
        Load(1);
        door = eng::FindObjectOfType<LevelComplete>();
        pause = eng::FindObjectOfType<PauseMenu>();
        ASSERT_TRUE(door && pause && PlayerBilgiler::playerbilgisi && LevelManager::level);
        PlayerBilgiler::playerbilgisi->bolumdetoplanancoin = kLevelOneTally;
    }
    // The ball's completion animation ends by opening the panel.
    void OpenCompletionPanel() {
        door->islemOkey = true;
        door->CompletePanelAc();
    }
    SceneObject* PanelButton(const std::string& name) {
        eng::Transform* t = door->ButonsTransform ? door->ButonsTransform->transform().Find(name) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
    int StoredCoins() { return Store::Get().GetInt(keys::Coins); }

    LevelComplete* door = nullptr;
    PauseMenu* pause = nullptr;
};

// Leaving the panel early used to lose the tally: it was credited only while the coin
// icons flew, 4.4 s after the panel opened, and NEXT works after about 2 s.
TEST_F(ShippedLevelFlow, LeavingTheCompletionPanelAtOnceKeepsTheLevelsCoinsAndProgress) {
    for (const char* button : {"Next", "Home", "Restart"}) {
        eng::Engine::Get().ResetWorld();
        Store::Open("");
        LoadLevelOne();
        OpenCompletionPanel();
        RealFor(2.0);
        Tap(PanelButton(button));
        EXPECT_EQ(StoredCoins(), 100 + kLevelOneTally) << button;
        EXPECT_EQ(Store::Get().GetInt(keys::currentLevel), 2) << button;
        ASSERT_TRUE(LoadingScreen::loading && LoadingScreen::loading->isLoading) << button << " leaves the level";
        RealFor(4);
        EXPECT_EQ(StoredCoins(), 100 + kLevelOneTally) << button << ": nothing is credited twice";
    }
}

TEST_F(ShippedLevelFlow, TheCoinIconsOnlyShowTheCreditAlreadyMade) {
    LoadLevelOne();
    OpenCompletionPanel();
    Frames(1);
    EXPECT_EQ(StoredCoins(), 100 + kLevelOneTally);
    EXPECT_EQ(door->CoinTXT->text, " 100") << "the counter starts from the old balance";
    RealFor(12);  // the whole sequence
    EXPECT_EQ(StoredCoins(), 100 + kLevelOneTally);
    EXPECT_EQ(door->CoinTXT->text, " 2,700");
}

// Once the exit has taken the ball the completion runs to its end: the pause is refused,
// so no pause menu can leave the level before the panel has credited it.
TEST_F(ShippedLevelFlow, NoPauseOnceTheExitHasTakenTheBall) {
    LoadLevelOne();
    OpenCompletionPanel();
    RealFor(1.0);
    TapKey(eng::KeyCode::Escape);
    RealFor(1.0);
    EXPECT_FALSE(pause->isPaused);
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_FALSE(pause->pauseMenuCanvas->activeSelf());
    EXPECT_EQ(StoredCoins(), 100 + kLevelOneTally);
}

}  // namespace
