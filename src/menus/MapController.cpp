/*
 * Sets up the level map from the stored level. Start checks the layout, takes the buttons from
 * MapMaker, fills in absent star counts, then gives the buttons their press, state and number; a
 * routine scrolls to the current one shortly after. Instance has to be set before the buttons are,
 * because LevelButton::SetActive reports the current button through it, and the wobble and the
 * scroll depend on that. The button of level n sits at index n - 1.
 */
#include "menus/MapController.h"

#include <algorithm>
#include <string>

#include "core/LevelKinds.h"
#include "core/StoreKeys.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Tween.h"
#include "engine/core/TransformTweens.h"
#include "engine/data/SceneManager.h"
#include "engine/data/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "flow/LoadingScreen.h"
#include "menus/LevelButton.h"
#include "menus/MapMaker.h"

ROLLIVAN_REGISTER(MapController)

using eng::Store;

namespace {

// An absent or negative stored level counts as 0.
int StoredLevel() { return std::max(0, Store::Get().GetInt(keys::currentLevel, 0)); }

// Levels past the last shipped scene have no scene to open: their buttons stay locked.
bool Shipped(int level) { return level < eng::SceneManager::sceneCountInBuildSettings(); }

// The bonus levels are gifts: once passed they cannot be played again.
bool BonusUsedUp(int level, int stored) { return levels::IsBonusLevel(level) && stored > level; }

}  // namespace

void MapController::Reflect(eng::FieldTable<MapController>& t) {
    t.FIELD(mapLevelButtons)
        .FIELD(activeButton)
        .FIELD(parentCanvas)
        .FIELD(mapMaker)
        .FIELD(sRect)
        .FIELD(content)
        .FIELD(biomesCount)
        .FIELD(scrollToActiveButton)
        .FIELD(bCount)
        .FIELD(relPos);
}

void MapController::Awake() { Instance = this; }

void MapController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// Looks for empty references on the map's own object before judging them, and names only the first
// thing lacking. The sections are tested after mapMaker itself, which they are read through.
bool MapController::LayoutPresent() {
    if (!mapMaker) mapMaker = GetComponent<MapMaker>();
    if (!content) content = GetComponent<eng::RectTransform>();
    std::string missing;
    if (!mapMaker) missing = "its MapMaker layout component";
    else if (mapMaker->biomes.empty()) missing = "map sections (MapMaker.biomes is empty)";
    else if (!content) missing = "a RectTransform";
    if (missing.empty()) return true;
    eng::LogError("level map '" + gameObject()->name + "' has no " + missing + ": its buttons are not set up");
    return false;
}

void MapController::Start() {
    Instance = this;
    const int stored = StoredLevel();
    currentLevel = stored;
    topPassedLevel = currentLevel - 1;
    if (!LayoutPresent()) return;

    mapLevelButtons.clear();
    for (LevelButton* b : mapMaker->LevelButtons()) mapLevelButtons.emplace_back(b);
    biomesCount = int(mapMaker->biomes.size());
    // With nothing stored the value is -1 and becomes 0, which makes button 1 the open one. At the
    // other end it cannot exceed the number of buttons.
    topPassedLevel = std::clamp(topPassedLevel, 0, int(mapLevelButtons.size()));
    FillFinishedStars();
    SetUpButtons(stored);
    if (stored <= 40 && activeButton) Wobble(activeButton->gameObject());

    parentCanvas = gameObject()->GetComponentInParent<eng::Canvas>();
    if (eng::Transform* parent = gameObject()->transform().parent())
        sRect = parent->gameObject()->GetComponentInParent<eng::ScrollRect>();
    if (scrollToActiveButton) StartRoutine(SetMapPositionToAciveButton());
}

void MapController::FillFinishedStars() {
    // Every finished level shows three stars: nothing else writes these keys. Only levels
    // the map has a button for get one, so a damaged "currentLevel" cannot write millions.
    int last = std::min(currentLevel - 1, int(mapLevelButtons.size()));
    // With level 5 stored and 100 buttons, keys 0 to 4 are filled in. With nothing stored the last
    // index is -1 and the loop does not run. A count that is already stored is kept.
    for (int i = 0; i <= last; ++i)
        if (!Store::Get().HasKey(keys::LevelStars(i))) Store::Get().SetInt(keys::LevelStars(i), 3);
}

void MapController::SetUpButtons(int stored) {
    for (int i = 0; i < int(mapLevelButtons.size()); ++i) {
        const int n = i + 1;
        LevelButton* button = mapLevelButtons[i].get();
        if (!button) continue;
        RegisterPress(button, n);
        // At stored level 5 both tests name button 5; at 0 only the second one matches, and opens
        // button 1.
        bool active = n == currentLevel || n == topPassedLevel + 1;
        bool isPassed = topPassedLevel >= n;
        SetButtonActive(n, active && Shipped(n), isPassed && Shipped(n));
        if (button->numberText) button->numberText->text = std::to_string(n);
        // Has to follow SetButtonActive, which makes a finished level pressable again. The lock
        // was settled there too, so a used-up bonus level stops responding without gaining a lock.
        if (BonusUsedUp(n, stored)) button->SetInteractable(false);
    }
}

void MapController::Wobble(eng::SceneObject* button) {
    // A loop count of -1 repeats without end, so the current button keeps swinging.
    eng::tween::PunchRotation(button, kWobbleDegrees, kWobbleSeconds, 1, 0.5f)
        .Loops(-1, eng::LoopType::Restart)
        .Ease(eng::Ease::OutQuad);
}

void MapController::RegisterPress(LevelButton* button, int level) {
    if (!button->button) return;
    button->button->onClick.AddListener([level] {
        // From here on currentLevel is the level chosen, not the one reached. Code that needs the
        // player's progress must read the store, as SetMapPositionToAciveButton does.
        MapController::currentLevel = level;
        eng::LogDebug("load scene : " + std::to_string(level));
        if (LoadingScreen::loading) LoadingScreen::loading->LoadScene(level);
    });
}

void MapController::SetButtonActive(int level, bool active, bool isPassed) {
    if (level < 1 || level > int(mapLevelButtons.size()) || !mapLevelButtons[level - 1]) return;
    int stars = Store::Get().GetInt(keys::LevelStars(level), 0);
    mapLevelButtons[level - 1]->SetActive(active, stars, isPassed);
}

float MapController::ScrollPositionFor(float width, int buttonCount, float relPos) {
    // The count is 0 once every level up to 39 is done, and 1 before any level is stored:
    // the share of one button would divide by zero. The map then shows its right end
    // (the last levels) or its left end (the first).
    if (buttonCount <= 0) return 1;
    if (buttonCount == 1 || width <= 0) return 0;
    float c = float(buttonCount);
    float slot = width / c;
    // Takes a little under half a slot off the button's place and measures the rest against a span
    // of c - 1 slots. With width 1000 and 5 buttons a slot is 200: a button at 500 gives (500 -
    // 80) / 800 = 0.525, and one at 900 gives 1.025, which the clamp brings down to 1.
    float p = (relPos + slot * (c - 1) / (-2 * c)) / (slot * (c - 1));
    return std::clamp(p, 0.0f, 1.0f);
}

eng::Routine MapController::SetMapPositionToAciveButton() {
    // Gives the layout a moment to place the buttons, since the corners read below depend on it.
    co_await eng::Wait(0.01);
    if (!activeButton || !sRect || !content) co_return;
    int stored = StoredLevel();
    bCount = stored <= 39 ? stored + 1 : 0;
    // The button's place from the map's left edge, in the map's own units.
    auto* rect = activeButton->GetComponent<eng::RectTransform>();
    eng::Vec2 corners[4];
    rect->GetScreenCorners(corners);
    // Corners 0 and 2 are diagonally opposite, so half their sum is the button's centre.
    eng::Vec2 local = content->ScreenToLocal((corners[0] + corners[2]) * 0.5f);
    eng::UIRect bounds = content->rect();
    // Subtracting the left edge makes the result independent of the pivot: in a rect from -500 to
    // 500, a local x of 100 becomes 600.
    relPos = local.x - bounds.min.x;
    float p = ScrollPositionFor(bounds.size.x, bCount, relPos);
    eng::ScrollRect* scroll = sRect.get();
    scroll->setHorizontalNormalizedPosition(p);
    // Tweens filed under this object are stopped first, so an earlier scroll cannot pull the map
    // away from the new place.
    eng::tween::KillTweensOf(gameObject());
    // The lambdas hold a raw ScrollRect pointer, so the tween is linked to the lifetime of that
    // object and must not outlive it.
    eng::TweenManager::Get()
        .To([scroll] { return scroll->horizontalNormalizedPosition(); },
            [scroll](float x) { scroll->setHorizontalNormalizedPosition(x); }, p, 0.01f)
        .Link(scroll->gameObject()->lifetime())
        .Target(gameObject());
}
