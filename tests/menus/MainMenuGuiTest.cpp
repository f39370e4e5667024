// The main menu's caption, lives, progress bar, last-level presses and rating timing,
// on a three-scene fixture game (menu, level 1, level 2).
#include <gtest/gtest.h>

#include "core/PlayerBilgiler.h"
#include "core/StoreKeys.h"
#include "core/WarningManager.h"
#include "engine/data/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Slider.h"
#include "engine/data/Store.h"
#include "engine/ui/Text.h"
#include "menus/MainMenuGui.h"
#include "menus/StarsPopup.h"

using eng::Store;

// Fixture for menus built by hand. SetUp points the assets at the fixture game and starts with an
// empty world, BuildMenu fills the current scene, and Frames advances it. A test puts its values
// in the store before BuildMenu, because waking the menu and running the first frames is what
// turns them into captions, lives and the bar.
class MainMenuGuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The asset root is shared by the whole process, so the old one is kept for TearDown to
        // put back for later tests.
        savedRoot = eng::Assets::Root();
        eng::Assets::SetRoot(std::string(ROLLIVAN_FIXTURE_DIR) + "/mini");
        Store::Open("");
        eng::Engine::Get().ResetWorld();
    }
    void TearDown() override {
        // The world is emptied while the fixture's asset root still applies, and only then is the
        // root switched back.
        eng::Engine::Get().ResetWorld();
        eng::Assets::SetRoot(savedRoot);
    }
    // A menu with its labels, progress bar, reset screen and rating prompt.
    MainMenuGui* BuildMenu() {
        // Fetched on each call, since tests that reset the world call BuildMenu again.
        auto& scene = eng::Scene::Current();
        scene.buildIndex = 0;
        scene.CreateObject("Info")->AddComponent<PlayerBilgiler>();
        level = scene.CreateObject("Level")->AddComponent<eng::Text>();
        health = scene.CreateObject("Health")->AddComponent<eng::Text>();
        coinsText = scene.CreateObject("Coins")->AddComponent<eng::Text>();
        slider = scene.CreateObject("Bar")->AddComponent<eng::Slider>();
        resetScreen = scene.CreateObject("Reset");
        resetScreen->SetActive(false);
        rateScreen = scene.CreateObject("RateScreen");
        rateScreen->SetActive(false);
        auto* rateUI = scene.CreateObject("RateUI");
        // The prompt sits under RateScreen, which is inactive, so it stays inactive in the
        // hierarchy until that screen is shown.
        rateUI->transform().SetParent(&rateScreen->transform(), false);
        popup = rateUI->AddComponent<StarsPopup>();
        popup->RateUI = rateUI;
        auto* menuObject = scene.CreateObject("Menu");
        menuObject->SetActive(false);  // fields first, then wake it as a loaded scene would
        auto* m = menuObject->AddComponent<MainMenuGui>();
        m->LevelTxt = level;
        m->HealthCTxt = health;
        m->CointTxt = coinsText;
        m->StarSystemSlider = slider;
        m->GameResetTransform = resetScreen;
        m->RateScreen = rateScreen;
        menuObject->SetActive(true);
        return m;
    }
    void Frames(int n) {
        // Fixed steps keep timing repeatable: 4 frames are about 0.067 s, 40 about 0.67 s.
        for (int i = 0; i < n; ++i) eng::Engine::Get().Frame(1.0 / 60.0);
    }
    std::string savedRoot;
    // Set by BuildMenu and owned by the scene; after a ResetWorld they must not be used until the
    // next BuildMenu.
    eng::Text *level = nullptr, *health = nullptr, *coinsText = nullptr;
    eng::Slider* slider = nullptr;
    eng::SceneObject *resetScreen = nullptr, *rateScreen = nullptr;
    StarsPopup* popup = nullptr;
};

TEST_F(MainMenuGuiTest, FreshStoreReadsLevelOneAndSetsLivesAndVisits) {
    BuildMenu();
    Frames(3);
    EXPECT_EQ(level->text, "LEVEL 1");
    EXPECT_EQ(Store::Get().GetInt(keys::HealthCount), 3);
    EXPECT_EQ(health->text, "x 3");
    EXPECT_EQ(Store::Get().GetInt(keys::rateCount), 1);
    EXPECT_EQ(coinsText->text, " 00");
}

// The bar is the level divided by its milestone: level 15 heads for 20, so 15 / 20 = 0.75, and
// level 14 is its own milestone, so the bar is full.
TEST_F(MainMenuGuiTest, CaptionColourAndProgressFollowTheStoredLevel) {
    struct Case {
        int level;
        const char* caption;
        bool red;
        float bar;
    } cases[] = {
        {2, "LEVEL 2", false, 2.0f / 10}, {14, "LEVEL BOSS", true, 1.0f},  {30, "LEVEL BONUS", false, 1.0f},
        {15, "LEVEL 15", false, 0.75f},   {28, "LEVEL 28", false, 28.0f / 30}, {12, "LEVEL 12", false, 12.0f / 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        eng::Engine::Get().ResetWorld();
        Store::Open("");
        Store::Get().SetInt(keys::currentLevel, c.level);
        // A stored 0 is a different case from a missing key, which gives three lives.
        Store::Get().SetInt(keys::HealthCount, 0);
        BuildMenu();
        Frames(4);  // the bar is read 0.03 s after creation
        EXPECT_EQ(level->text, c.caption);
        EXPECT_EQ(level->color == eng::Color(1, 0, 0, 1), c.red);
        EXPECT_NEAR(slider->value, c.bar, 1e-5);
        EXPECT_EQ(Store::Get().GetInt(keys::HealthCount), 1);  // a stored 0 becomes one life
        // Levels past the last scene (2 here) leave the label switched off.
        EXPECT_EQ(level->enabled(), c.level <= 2);
    }
}

TEST_F(MainMenuGuiTest, AfterTheLastLevelFivePressesWarnAndTheSixthOffersTheReset) {
    Store::Get().SetInt(keys::currentLevel, 3);  // both levels done
    auto* warnObject = eng::Scene::Current().CreateObject("Warning");
    warnObject->AddComponent<WarningManager>();
    MainMenuGui* m = BuildMenu();
    Frames(2);
    for (int press = 1; press <= 5; ++press) {
        m->OyunaBasla();
        EXPECT_EQ(m->gameResetCount, press);
        EXPECT_FALSE(resetScreen->activeSelf());
    }
    m->OyunaBasla();
    EXPECT_TRUE(resetScreen->activeSelf());
    m->GameResetScreenKapat();
    EXPECT_EQ(m->gameResetCount, 0);
    // Closing gets 40 frames to finish before the screen is expected to be gone.
    Frames(40);
    EXPECT_FALSE(resetScreen->activeSelf());
    EXPECT_EQ(eng::SceneManager::ActiveSceneIndex(), 0);  // no level was ever loaded

    m->OyunuSifirla();
    EXPECT_FALSE(Store::Get().HasKey(keys::currentLevel));
}

// Only the world is reset between starts; the store stays open, so the visit count carries over
// from one start to the next.
TEST_F(MainMenuGuiTest, RatingPromptOnEverySixthStartUntilRated) {
    for (int start = 1; start <= 13; ++start) {
        SCOPED_TRACE(start);
        eng::Engine::Get().ResetWorld();
        BuildMenu();
        Frames(2);
        EXPECT_EQ(rateScreen->activeSelf(), start == 6 || start == 12);
    }
    Store::Get().SetInt(keys::rateYes, 1);
    // Six starts in a row include the 18th, where the prompt would be due again had rateYes not
    // been set.
    for (int start = 14; start <= 19; ++start) {
        eng::Engine::Get().ResetWorld();
        BuildMenu();
        Frames(2);
        EXPECT_FALSE(rateScreen->activeSelf());
    }
}

TEST_F(MainMenuGuiTest, AfterTheFinalLevelTheProgressBarIsHidden) {
    Store::Get().SetInt(keys::currentLevel, 41);
    auto* bar = eng::Scene::Current().CreateObject("StarSystem");
    MainMenuGui* m = BuildMenu();
    // Assigned after BuildMenu has woken the menu, so the bar has to be hidden during the frame
    // that follows.
    m->StarSystem = bar;
    eng::Engine::Get().Frame(1.0 / 60.0);
    EXPECT_FALSE(bar->activeSelf());
    EXPECT_FALSE(level->enabled());
}

TEST_F(MainMenuGuiTest, MilestonesAreTheNextBonusOrBossLevel) {
    // Pairs of level and milestone, taken at both edges of each stretch: 10 still gives 10, while
    // 11 moves on to 14. Past level 40 the result is 0, meaning no milestone, so a caller must not
    // divide by it.
    int expected[][2] = {{1, 10}, {10, 10}, {11, 14}, {14, 14}, {15, 20}, {21, 27}, {28, 30}, {31, 40}, {40, 40}, {41, 0}};
    for (auto& e : expected) EXPECT_EQ(MainMenuGui::ProgressMilestone(e[0]), e[1]) << e[0];
}
