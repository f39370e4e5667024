// The level map in the shipped main menu: which buttons can be pressed, which show stars,
// locks and numbers, which one wobbles, where the map scrolls when it opens, and that a
// press starts the level without touching the stored progress.
#include <cmath>
#include <filesystem>

#include "core/StoreKeys.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "flow/ShippedLevel.h"
#include "menus/LevelButton.h"
#include "menus/LoadScene.h"
#include "menus/MainMenuGui.h"
#include "menus/MapController.h"

namespace {

namespace fs = std::filesystem;
constexpr int kMapLevels = 40;

class LevelMap : public ShippedLevel {
protected:
    // The shipped menu with `levels` levels behind it (empty scenes stand in for levels
    // not built yet), opened on a store whose "currentLevel" is `current`.
    void OpenMap(int current, int levels = kMapLevels) {
        fs::path menu = fs::path(eng::Assets::Root()) / "scenes" / "menu.json";
        UseLevels(levels);
        fs::copy_file(menu, fs::path(tempRoot()) / "scenes" / "menu.json", fs::copy_options::overwrite_existing);
        eng::Store::Get().SetInt(keys::currentLevel, current);
        Load(0);
        RealFor(2);  // the menu's entrance
        MainMenuGui::mainmen->LevelMapActive();
        RealFor(0.5);
        map = eng::FindObjectOfType<MapController>();
        ASSERT_NE(map, nullptr);
        ASSERT_EQ(int(map->mapLevelButtons.size()), kMapLevels);
    }
    LevelButton* ButtonOf(int level) { return map->mapLevelButtons[level - 1].get(); }
    // Drags the map (as a finger would) until the button is on screen, then taps it there.
    void PressButton(int level) {
        eng::SceneObject* b = ButtonOf(level)->gameObject();
        auto middle = [b] {
            eng::Vec2 c[4];
            b->GetComponent<eng::RectTransform>()->GetScreenCorners(c);
            return (c[0] + c[2]) * 0.5f;
        };
        auto* view = map->sRect->viewport->GetComponent<eng::RectTransform>();
        if (!view->ContainsScreenPoint(middle())) {
            map->sRect->setHorizontalNormalizedPosition(float(level - 1) / (kMapLevels - 1));
            Frames(1);
        }
        eng::UIRaycastHit hit = eng::UISystem::Get().Raycast(middle());
        ASSERT_TRUE(hit.object && (hit.object == b || hit.object->transform().parent() == &b->transform()))
            << "the tap lands on button " << level;
        Tap(b);
    }
    static bool Shown(const eng::Ref<eng::SceneObject>& o) { return o && o->activeSelf(); }
    static int StarsShown(LevelButton* b) { return Shown(b->LeftStar) + Shown(b->MiddleStar) + Shown(b->RightStar); }
    static bool NumberShown(LevelButton* b) { return b->numberText && b->numberText->gameObject()->activeSelf(); }
    // True when the button's rotation moves within a second: the current level wobbles.
    bool Wobbles(LevelButton* b) {
        float most = 0;
        for (int i = 0; i < 60; ++i) {
            Frames(1);
            most = std::max(most, std::fabs(b->gameObject()->transform().localRotation()));
        }
        return most > 1;
    }

    MapController* map = nullptr;
};

struct Case {
    int current;
    int active;              // the wobbling button, 0 for none
    int lastPassed;          // buttons 1..lastPassed show three stars
};

// What each button shows for a fresh game, one in the middle of the forest and a game done.
TEST_F(LevelMap, ButtonsShowTheStoredProgress) {
    for (Case c : {Case{1, 1, 0}, Case{12, 12, 11}, Case{41, 0, 40}}) {
        SCOPED_TRACE("currentLevel " + std::to_string(c.current));
        OpenMap(c.current);
        for (int n = 1; n <= kMapLevels; ++n) {
            SCOPED_TRACE("button " + std::to_string(n));
            LevelButton* b = ButtonOf(n);
            bool passed = n <= c.lastPassed, active = n == c.active;
            bool bonusUsedUp = passed && (n == 10 || n == 20 || n == 30);
            EXPECT_EQ(b->Interactable(), (passed || active) && !bonusUsedUp);
            EXPECT_EQ(StarsShown(b), passed ? 3 : 0);
            EXPECT_EQ(Shown(b->Lock), !passed && !active) << "a passed bonus level shows no lock";
            EXPECT_EQ(NumberShown(b), passed || active);
            EXPECT_EQ(b->numberText->text, std::to_string(n));
        }
        EXPECT_EQ(map->activeButton.get(), c.active ? ButtonOf(c.active) : nullptr);
        if (c.active) EXPECT_TRUE(Wobbles(ButtonOf(c.active)));
        for (int n = 1; n <= kMapLevels; ++n)
            if (n != c.active) EXPECT_EQ(ButtonOf(n)->gameObject()->transform().localRotation(), 0) << "button " << n;
        // The finished levels (and level 0) get three stars once; no other star key exists.
        for (int i = 0; i <= kMapLevels; ++i)
            EXPECT_EQ(eng::Store::Get().HasKey(keys::LevelStars(i)), i < c.current) << "star key of " << i;
        TearDown();
        SetUp();
    }
}

TEST_F(LevelMap, StoredStarsShowMiddleFirst) {
    eng::Store::Get().SetInt(keys::LevelStars(3), 1);
    eng::Store::Get().SetInt(keys::LevelStars(4), 2);
    OpenMap(6);
    EXPECT_TRUE(Shown(ButtonOf(3)->MiddleStar));
    EXPECT_FALSE(Shown(ButtonOf(3)->LeftStar) || Shown(ButtonOf(3)->RightStar));
    EXPECT_TRUE(Shown(ButtonOf(4)->MiddleStar) && Shown(ButtonOf(4)->LeftStar));
    EXPECT_FALSE(Shown(ButtonOf(4)->RightStar));
}

// A level whose scene is not shipped has nothing to open: its button stays locked, even
// for a store that has passed it.
TEST_F(LevelMap, LevelsNotShippedStayLocked) {
    OpenMap(8, 5);
    for (int n = 1; n <= 5; ++n) EXPECT_TRUE(ButtonOf(n)->Interactable()) << n;
    for (int n = 6; n <= kMapLevels; ++n) {
        EXPECT_FALSE(ButtonOf(n)->Interactable()) << n;
        EXPECT_TRUE(Shown(ButtonOf(n)->Lock)) << n;
    }
    EXPECT_EQ(map->activeButton.get(), nullptr) << "level 8 is not there to wobble";
}

TEST_F(LevelMap, PressingButtonFiveLoadsLevelFiveAndKeepsTheStoredLevel) {
    OpenMap(12);
    std::vector<std::string> lines;
    bool debugWas = eng::DebugLogOn();
    eng::SetDebugLog(true);
    eng::SetLogSink([&](const std::string& line) { lines.push_back(line); });
    PressButton(5);
    Tap(ButtonOf(4)->gameObject());  // a second press, while the first loads, is dropped
    eng::SetLogSink({});
    eng::SetDebugLog(debugWas);
    EXPECT_EQ(MapController::currentLevel, 5) << "the cover panels caught the second press";
    EXPECT_NE(std::find(lines.begin(), lines.end(), "debug: load scene : 5"), lines.end());
    ASSERT_TRUE(FramesUntil([] { return eng::SceneManager::ActiveSceneIndex() == 5; }, 4));
    RealFor(0.5);
    EXPECT_EQ(eng::SceneManager::ActiveSceneIndex(), 5);
    EXPECT_EQ(eng::Store::Get().GetInt(keys::currentLevel), 12);
}

// A finger that goes down on a button and slides scrolls the map instead of pressing it.
TEST_F(LevelMap, DraggingOverAButtonScrollsTheMap) {
    OpenMap(3);
    auto* scroll = map->sRect.get();
    float before = scroll->horizontalNormalizedPosition();
    eng::Vec2 c[4];
    ButtonOf(2)->GetComponent<eng::RectTransform>()->GetScreenCorners(c);
    eng::Vec2 at = (c[0] + c[2]) * 0.5f;
    eng::UISystem& ui = eng::UISystem::Get();
    ui.PointerDown(0, at);
    for (int i = 1; i <= 10; ++i) {
        ui.PointerMove(0, at - eng::Vec2{12.0f * i, 0});
        Frames(1);
    }
    ui.PointerUp(0, at - eng::Vec2{120, 0});
    RealFor(1);
    EXPECT_GT(scroll->horizontalNormalizedPosition(), before + 0.005f) << "dragged left, the map shows more to the right";
    EXPECT_EQ(eng::SceneManager::ActiveSceneIndex(), 0) << "the drag pressed no level";
}

// A button bound in scene data to LoadScene.Load with a number starts that level.
TEST_F(LevelMap, LoadSceneLoadsTheLevelItIsGiven) {
    OpenMap(12);
    auto* loader = scene().CreateObject("Loader")->AddComponent<LoadScene>();
    eng::MethodArgument three;
    three.kind = eng::MethodArgument::Kind::Int;
    three.intValue = 3;
    EXPECT_FALSE(loader->InvokeMethodWithArgument("Load", {}));
    ASSERT_TRUE(loader->InvokeMethodWithArgument("Load", three));
    EXPECT_TRUE(FramesUntil([] { return eng::SceneManager::ActiveSceneIndex() == 3; }, 4));
}

TEST_F(LevelMap, LockedButtonsDoNothing) {
    OpenMap(12);
    PressButton(13);
    PressButton(10);  // the passed bonus level
    RealFor(3);
    EXPECT_EQ(eng::SceneManager::ActiveSceneIndex(), 0);
}

// Opening the map brings the current level into view; past level 39 the scroll rule
// divides by zero, and the map shows its right end, where the last levels are.
TEST_F(LevelMap, OpensScrolledToTheCurrentLevel) {
    for (int current : {2, 12, 27, 40}) {
        SCOPED_TRACE("currentLevel " + std::to_string(current));
        OpenMap(current);
        auto* scroll = map->sRect.get();
        ASSERT_NE(scroll, nullptr);
        float x = scroll->horizontalNormalizedPosition();
        if (current == 40) EXPECT_NEAR(x, 1, 1e-3);
        else EXPECT_NEAR(x, MapController::ScrollPositionFor(map->content->rect().size.x, current + 1, map->relPos), 1e-3);
        auto* view = scroll->viewport->GetComponent<eng::RectTransform>();
        eng::Vec2 c[4];
        ButtonOf(current)->GetComponent<eng::RectTransform>()->GetScreenCorners(c);
        EXPECT_TRUE(view->ContainsScreenPoint((c[0] + c[2]) * 0.5f)) << "the current level's button is in view";
        TearDown();
        SetUp();
    }
}

// Open, the map covers the whole menu: no other button of the menu can be pressed through it.
TEST_F(LevelMap, TheOpenMapCoversEveryMenuButton) {
    OpenMap(12);
    eng::SceneObject* panel = At("Canvas/LevelMap");
    ASSERT_NE(panel, nullptr);
    auto inside = [panel](eng::SceneObject* o) {
        for (eng::Transform* t = o ? &o->transform() : nullptr; t; t = t->parent())
            if (t == &panel->transform()) return true;
        return false;
    };
    int covered = 0;
    for (eng::Button* b : At("Canvas")->GetComponentsInChildren<eng::Button>()) {
        if (inside(b->gameObject())) continue;
        eng::Vec2 c[4];
        b->GetComponent<eng::RectTransform>()->GetScreenCorners(c);
        eng::Vec2 middle = (c[0] + c[2]) * 0.5f, screen = eng::UISystem::Get().screenSize();
        if (middle.x < 0 || middle.y < 0 || middle.x > screen.x || middle.y > screen.y) continue;  // panels put away
        eng::SceneObject* hit = eng::UISystem::Get().Raycast(middle).object;
        EXPECT_TRUE(inside(hit)) << b->gameObject()->name << " can be pressed over the open map";
        ++covered;
    }
    EXPECT_GE(covered, 2) << "PLAY and the map button at least";
}

TEST(MapScroll, CountsThatWouldDivideByZeroGiveTheMapsEnds) {
    EXPECT_EQ(MapController::ScrollPositionFor(8000, 0, 7900), 1) << "past level 39: the right end";
    EXPECT_EQ(MapController::ScrollPositionFor(8000, 1, 100), 0) << "no level stored: the left end";
    float p = MapController::ScrollPositionFor(8000, 13, 2300);
    EXPECT_NEAR(p, (2300 - 8000 / 13.0f * 12 / 26) / (8000 / 13.0f * 12), 1e-5);
    EXPECT_EQ(MapController::ScrollPositionFor(8000, 3, 10), 0) << "clamped at the left end";
}

TEST_F(LevelMap, AMapWithoutItsLayoutSaysWhatIsMissing) {
    std::vector<std::string> lines;
    eng::SetLogSink([&](const std::string& line) { lines.push_back(line); });
    auto* o = scene().CreateObject("BareMap");
    o->AddComponent<MapController>();
    Frames(2);
    eng::SetLogSink({});
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("BareMap"), std::string::npos) << lines.back();
    EXPECT_NE(lines.back().find("MapMaker"), std::string::npos) << lines.back();
}

}  // namespace
