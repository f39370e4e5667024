// The level map of the main menu: one button per level along a road through the map's
// sections. Finished levels show their stars and can be played again, the current level
// wobbles, later ones are locked; a bonus level, once passed, is a gift that cannot be
// taken twice. When it opens the map scrolls to the current level.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng { class Canvas; class RectTransform; class ScrollRect; }
class LevelButton;
class MapMaker;

class MapController : public eng::Behaviour {
    ROLLIVAN_COMPONENT(MapController)
public:
    std::vector<eng::Ref<LevelButton>> mapLevelButtons;
    static inline MapController* Instance = nullptr;
    eng::Ref<LevelButton> activeButton;
    eng::Ref<eng::Canvas> parentCanvas;
    eng::Ref<MapMaker> mapMaker;
    eng::Ref<eng::ScrollRect> sRect;
    eng::Ref<eng::RectTransform> content;
    int biomesCount = 0;
    static inline int currentLevel = 0;
    static inline int topPassedLevel = 0;
    bool scrollToActiveButton = true;
    int bCount = 0;
    float relPos = 0;

    // The wobble of the current level's button: a punch of its rotation, forever.
    static constexpr float kWobbleDegrees = 12;
    static constexpr float kWobbleSeconds = 5;

    static void Reflect(eng::FieldTable<MapController>& t);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Shows level `level`'s button with the stars stored for it.
    void SetButtonActive(int level, bool active, bool isPassed);

    // The map's horizontal scroll position (0 left end, 1 right end) that brings a button
    // `relPos` map pixels from the left edge into view, for a map `width` wide and the
    // count `buttonCount` (the stored level + 1, or 0 past level 39).
    static float ScrollPositionFor(float width, int buttonCount, float relPos);

private:
    bool LayoutPresent();
    void FillFinishedStars();
    void SetUpButtons(int storedLevel);
    static void Wobble(eng::SceneObject* button);
    void RegisterPress(LevelButton* button, int level);
    eng::Routine SetMapPositionToAciveButton();
};
