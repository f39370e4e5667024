// The main menu scene as it ships, after the last level: five presses of PLAY warn that
// new levels are coming, the sixth brings up the game-reset screen, and YES starts over.
#include <set>

#include "flow/ShippedLevel.h"
#include "core/StoreKeys.h"
#include "engine/data/SceneManager.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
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

namespace {

// Every button on the menu's face pops or flies in and comes to rest on screen; the two
// video buttons beside the counters end on their markers.
TEST_F(ShippedMenu, TheEntranceBringsEveryMenuButtonOnScreen) {
    Load(0);
    RealFor(2.5);
    eng::SceneObject* canvas = scene().Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    int buttons = 0;
    for (eng::Transform* child : canvas->transform().children()) {
        eng::SceneObject* o = child->gameObject();
        if (!o->activeInHierarchy() || !o->GetComponent<eng::Button>()) continue;
        ++buttons;
        SCOPED_TRACE(o->name);
        EXPECT_GT(o->transform().localScale().x, 0.5f);
        eng::Vec2 c[4];
        o->GetComponent<eng::RectTransform>()->GetScreenCorners(c);
        for (const eng::Vec2& p : c) {
            EXPECT_GE(p.x, 0);
            EXPECT_LE(p.x, eng::Renderer::Get().outputWidth());
            EXPECT_GE(p.y, 0);
            EXPECT_LE(p.y, eng::Renderer::Get().outputHeight());
        }
    }
    EXPECT_GE(buttons, 9) << "play, map, shop, settings, wheel, more games and the three videos";
    MainMenuGui* menu = eng::FindObjectOfType<MainMenuGui>();
    ASSERT_TRUE(menu && menu->Buttons.size() > 4 && menu->AdsButtonPosition.size() == 2);
    for (size_t k = 0; k < 2; ++k) {
        eng::Vec3 at = menu->Buttons[3 + k]->transform().position(), spot = menu->AdsButtonPosition[k]->transform().position();
        EXPECT_NEAR(at.x, spot.x, 0.5);
        EXPECT_NEAR(at.y, spot.y, 0.5);
    }
}

}  // namespace

namespace {

// The whole face of the menu enters together: every button on it is one of the entries
// that pop in, and each comes to rest at its own size (the wheel's gift button smaller).
TEST_F(ShippedMenu, EveryMenuButtonIsInTheEntrance) {
    Load(0);
    MainMenuGui* menu = eng::FindObjectOfType<MainMenuGui>();
    ASSERT_TRUE(menu && menu->Buttons.size() > 2);
    std::set<const eng::SceneObject*> entering;
    for (size_t i = 0; i + 2 < menu->Buttons.size(); ++i) entering.insert(menu->Buttons[i].get());
    eng::SceneObject* canvas = scene().Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    for (eng::Transform* child : canvas->transform().children()) {
        eng::SceneObject* o = child->gameObject();
        if (!o->activeInHierarchy() || !o->GetComponent<eng::Button>()) continue;
        EXPECT_TRUE(entering.count(o)) << o->name << " is left out of the entrance";
        EXPECT_LT(o->transform().localScale().x, 0.5f) << o->name << " is still entering on the first frame";
    }
    RealFor(2.5);
    EXPECT_NEAR(At("Canvas/SpinWheelButton")->transform().localScale().x, 0.56f, 0.01f);
    EXPECT_NEAR(At("Canvas/ShopButton")->transform().localScale().x, 1.0f, 0.01f);
}

}  // namespace
