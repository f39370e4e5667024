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



class ShippedRevive : public ShippedLevelFlow {
protected:
    // Level 1 with one life left: wearing the ball down opens the revive panel.
    void LoadWithLastLife() {
        Store::Get().SetInt(keys::HealthCount, 1);
        LoadLevelOne();
        lm = LevelManager::level;
    }
    void DieWithNoLivesLeft() {
        WearDownBall();
        ASSERT_TRUE(FramesUntil([&] { return lm->isRevive; }, 5)) << "the revive countdown starts";
    }
    void EarnReviveVideo() {
        Store::Get().SetInt(keys::Odul(RewardKind::Revive), 1);
        lm->isOdul = true;
    }
    float FailedPanelY() { return lm->FailedScreenTransform->transform().localPosition().y; }
    LevelManager* lm = nullptr;
};

// The revive closed the canvas first, so the failure panel never looked active and stayed
// where it had slid in; at the next death it lay over the revive panel.
TEST_F(ShippedRevive, AVideoReviveOnTheFailurePanelSendsTheFailurePanelAway) {
    LoadWithLastLife();
    DieWithNoLivesLeft();
    ASSERT_TRUE(FramesUntil([&] { return RunReport::Get().failedPanel; }, 6));
    RealFor(1.5);
    ASSERT_NEAR(FailedPanelY(), -200, 1) << "the failure panel is showing";

    EarnReviveVideo();
    RealFor(3);
    EXPECT_GT(FailedPanelY(), 1000) << "slid away with the revive";

    ASSERT_TRUE(FramesUntil([] { return !PlayerHealth::playerHealth->isDead; }, 8)) << "the ball is back";
    DieWithNoLivesLeft();
    EXPECT_TRUE(lm->ReviveFailedScreenCanvas->activeSelf());
    EXPECT_GT(FailedPanelY(), 1000) << "only the revive panel shows at the second death";
}
// Resume switched the controller back on whatever it was before: the hidden dead ball
// then rolled, jumped and stomped under the revive panel.
TEST_F(ShippedRevive, ResumingDuringADeathLeavesTheDeadBallStill) {
    LoadWithLastLife();
    DieWithNoLivesLeft();
    ASSERT_FALSE(Player::player->enabled());
    TapKey(eng::KeyCode::Escape);
    RealFor(1);
    ASSERT_TRUE(pause->isPaused);
    TapKey(eng::KeyCode::Escape);
    RealFor(1.5);
    ASSERT_FALSE(pause->isPaused);
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Player::player->enabled()) << "the dead ball stays without its controller";

    // A live ball gets its controller back.
    EarnReviveVideo();
    ASSERT_TRUE(FramesUntil([] { return !PlayerHealth::playerHealth->isDead; }, 10));
    ASSERT_TRUE(Player::player->enabled());
    TapKey(eng::KeyCode::Escape);
    EXPECT_FALSE(Player::player->enabled());
    RealFor(1);
    TapKey(eng::KeyCode::Escape);
    RealFor(1.5);
    EXPECT_TRUE(Player::player->enabled());
}

// The hearts, the "x 1" of the lives and a working pause button stayed over the panel.
TEST_F(ShippedLevelFlow, TheCompletionPanelShowsWithoutAnyOfTheLevelsHud) {
    LoadLevelOne();
    SceneObject* pauseButton = At("PauseMenu/PauseButtonCanvas/PauseButton");
    std::vector<std::pair<std::string, eng::Ref<SceneObject>>> huds;
    for (const char* hud : {"PlayerHud", "LevelManager/LevelHud", "PauseMenu/PauseButtonCanvas"}) {
        ASSERT_TRUE(At(hud) && At(hud)->activeInHierarchy()) << hud;
        huds.emplace_back(hud, At(hud));
    }
    OpenCompletionPanel();
    RealFor(1.5);
    for (auto& [name, hud] : huds) EXPECT_FALSE(hud->activeInHierarchy()) << name << " is hidden";
    EXPECT_TRUE(door->AnaCanvas->activeInHierarchy());
    Tap(pauseButton);
    RealFor(0.5);
    EXPECT_FALSE(pause->isPaused) << "where the pause button was, nothing pauses";
}

// Escape while the cover slid in paused the game under it: the transition's waits froze
// and the covered screen stayed, with no way out for a touch player.
TEST_F(ShippedRevive, EscapeDuringTheLoadingCoverStillEndsInTheMenu) {
    LoadWithLastLife();
    DieWithNoLivesLeft();
    ASSERT_TRUE(FramesUntil([&] { return RunReport::Get().failedPanel; }, 6));
    RealFor(2.5);  // the failure panel's buttons have grown in
    Tap(At("LevelManager/ReviveFailedCanvas/FailedPanel/FailedButtons/Home"));
    LoadingScreen* cover = LoadingScreen::loading;
    ASSERT_TRUE(cover && cover->isLoading);
    RealFor(0.4);
    TapKey(eng::KeyCode::Escape);
    EXPECT_FALSE(eng::FindObjectOfType<PauseMenu>()->isPaused) << "no pause under the cover";
    // Whatever else stops game time, the transition runs on real time to its end.
    eng::Time::setTimeScale(0);
    RealFor(5);
    EXPECT_EQ(scene().buildIndex, 0) << "the main menu is up";
    EXPECT_FALSE(cover->isLoading);
    EXPECT_FALSE(cover->LoadingBGSol->activeSelf()) << "the cover has gone";
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
}

}  // namespace
