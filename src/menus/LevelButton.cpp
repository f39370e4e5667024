/*
 * Dresses one map button according to whether its level is current or finished and how many stars
 * it has. SetActive first settles whether the button can be pressed, then derives the number and
 * the lock from that.
 */
#include "menus/LevelButton.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menus/MapController.h"

ROLLIVAN_REGISTER(LevelButton)

void LevelButton::Reflect(eng::FieldTable<LevelButton>& t) {
    t.FIELD(LeftStar).FIELD(MiddleStar).FIELD(RightStar).FIELD(Lock).FIELD(button).FIELD(numberText);
}

bool LevelButton::Interactable() const { return button && button->interactable; }

void LevelButton::SetInteractable(bool on) {
    if (button) button->interactable = on;
}

namespace {
void Show(const eng::Ref<eng::SceneObject>& o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

void LevelButton::SetActive(bool active, int activeStarsCount, bool isPassed) {
    // The middle star is the first to appear, then the left, then the right.
    Show(MiddleStar, isPassed && activeStarsCount > 0);
    // A finished level with a count of 2 shows the middle and left stars; an unfinished one shows
    // none, whatever its count.
    Show(LeftStar, isPassed && activeStarsCount > 1);
    Show(RightStar, isPassed && activeStarsCount > 2);
    // Set before the number and the lock, which both read it back through Interactable().
    SetInteractable(active || isPassed);
    if (active) {
        if (MapController::Instance) MapController::Instance->activeButton = this;
    } else if (!Interactable() && numberText) {
        numberText->gameObject()->SetActive(false);
    }
    Show(Lock, !Interactable());
}
