// One level's button on the level map: its number, up to three stars for a finished
// level, and a lock over a level the player has not reached.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng { class Button; class Text; }

class LevelButton : public eng::Behaviour {
    ROLLIVAN_COMPONENT(LevelButton)
public:
    eng::Ref<eng::SceneObject> LeftStar;
    eng::Ref<eng::SceneObject> MiddleStar;
    eng::Ref<eng::SceneObject> RightStar;
    eng::Ref<eng::SceneObject> Lock;
    eng::Ref<eng::Button> button;
    eng::Ref<eng::Text> numberText;

    static void Reflect(eng::FieldTable<LevelButton>& t);

    // Whether the button can be pressed; the button's own state follows it.
    bool Interactable() const;
    void SetInteractable(bool on);

    // Shows the level as the player's current one (`active`), finished (`isPassed`, with
    // its stars) or locked (neither).
    void SetActive(bool active, int activeStarsCount, bool isPassed);
};
