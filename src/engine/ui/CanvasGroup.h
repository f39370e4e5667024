// Fades and locks a whole branch of UI: alpha multiplies everything drawn below it;
// interactable=false makes the buttons below unpressable; blocksRaycasts=false lets
// pointers pass through the branch to whatever is underneath.
#pragma once
#include "engine/core/Component.h"

namespace eng {

class CanvasGroup : public Component {
    ROLLIVAN_COMPONENT(CanvasGroup)
public:
    static void Reflect(FieldTable<CanvasGroup>& t);

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // Products over the active, enabled groups from `o` up to the root.
    static float AlphaOf(const SceneObject* o);
    static bool InteractableOf(const SceneObject* o);
    static bool BlocksRaycastsOf(const SceneObject* o);
};

}  // namespace eng
