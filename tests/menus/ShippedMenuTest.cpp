// The main menu scene as it ships, after the last level: five presses of PLAY warn that
// new levels are coming, the sixth brings up the game-reset screen, and YES starts over.
#include "flow/ShippedLevel.h"
#include "core/StoreKeys.h"
#include "engine/data/SceneManager.h"
#include "menus/MainMenuGui.h"

namespace {

class ShippedMenu : public ShippedLevel {};

// The screen's object was a panel inside a hidden parent: showing it showed nothing.
TEST_F(ShippedMenu, TheSixthPressAfterTheLastLevelShowsTheGameResetScreen) {
    int pastLastLevel = eng::SceneManager::sceneCountInBuildSettings();
    eng::Store::Get().SetInt(keys::currentLevel, pastLastLevel);
    Load(0);
    MainMenuGui* menu = eng::FindObjectOfType<MainMenuGui>();
    ASSERT_TRUE(menu && menu->GameResetTransform);
    eng::SceneObject* play = At("Canvas/PlayButton");
    eng::SceneObject* yes = At("Canvas/GameReset/Panel/Yes");
    ASSERT_TRUE(play && yes);
    RealFor(2);  // the buttons' entrance
    for (int press = 1; press <= 5; ++press) {
        Tap(play);
        RealFor(0.5);
        EXPECT_FALSE(yes->activeInHierarchy()) << "press " << press << " only warns";
    }
    Tap(play);
    RealFor(1.2);  // the screen drops in
    ASSERT_TRUE(yes->activeInHierarchy()) << "the sixth press shows the reset screen";
    Tap(yes);
    EXPECT_FALSE(eng::Store::Get().HasKey(keys::currentLevel)) << "YES starts the game over";
}

}  // namespace
