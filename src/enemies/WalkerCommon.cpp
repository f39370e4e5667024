/*
 * Holds the walker helpers that need no template: writing a popup's text and reaching the enemy's
 * multi-sprite renderer. A null object or a missing component makes them do nothing.
 */
#include "enemies/WalkerCommon.h"

#include "effects/EntityRenderer.h"

namespace enemies {

void SetPopupText(eng::SceneObject* popup, const std::string& text) {
    if (!popup) return;
    // The text sits on the popup's first child.
    eng::Transform* child = popup->transform().GetChild(0);
    // A popup without children is searched itself.
    eng::SceneObject* holder = child ? child->gameObject() : popup;
    for (auto& c : holder->components()) {
        const eng::FieldInfo* f = c->type().fields->Find("text");
        // The kind check guards the cast below: a field named "text" of another type must not be
        // written as a string.
        if (f && f->kind == eng::FieldKind::String) {
            *static_cast<std::string*>(f->access(c.get())) = text;
            // Only the first matching component is written.
            return;
        }
    }
}

}  // namespace enemies

namespace enemies {

void SetEnemySortingOrder(eng::SceneObject* enemy, int order) {
    if (auto* r = enemy ? enemy->GetComponent<EntityRenderer>() : nullptr) r->SetSortingOrder(order);
}

void HideEnemyRenderer(eng::SceneObject* enemy) {
    if (auto* r = enemy ? enemy->GetComponent<EntityRenderer>() : nullptr) r->setEnabled(false);
}

}  // namespace enemies
