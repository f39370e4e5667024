/*
 * Works out what a UI element inherits from the groups on it and above it. Each query walks the
 * parent chain afresh and folds in the enabled groups, starting from 1 or true, so a null object
 * or one without groups gets full alpha and no locks.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/SceneObject.h"

namespace eng {

ROLLIVAN_REGISTER(CanvasGroup)

void CanvasGroup::Reflect(FieldTable<CanvasGroup>& t) {
    t.FIELD(alpha)
        .FIELD(interactable)
        .FIELD(blocksRaycasts);
}

namespace {
template <class F>
void ForEachGroup(const SceneObject* o, F&& f) {
    for (const Transform* t = o ? &o->transform() : nullptr; t; t = t->parent())
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>())
            if (g->enabled()) f(*g);
}
}  // namespace

float CanvasGroup::AlphaOf(const SceneObject* o) {
    float a = 1;
    // Clamped per group, so alphas of 0.5 and 3 give 0.5, not 1.5.
    ForEachGroup(o, [&](CanvasGroup& g) { a *= Clamp01(g.alpha); });
    return a;
}

bool CanvasGroup::InteractableOf(const SceneObject* o) {
    bool on = true;
    ForEachGroup(o, [&](CanvasGroup& g) { on = on && g.interactable; });
    return on;
}

bool CanvasGroup::BlocksRaycastsOf(const SceneObject* o) {
    bool on = true;
    ForEachGroup(o, [&](CanvasGroup& g) { on = on && g.blocksRaycasts; });
    return on;
}

}  // namespace eng
