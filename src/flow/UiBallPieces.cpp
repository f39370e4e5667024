/*
 * Holds the sprite renderers of one ball with their world drawing switched off, so that the
 * interface can draw them from DrawOrder. Adopt comes first and drops an earlier ball's pieces
 * without switching them back on.
 */
#include "flow/UiBallPieces.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"

void UiBallPieces::Adopt(eng::SceneObject* ball) {
    pieces_.clear();
    if (!ball) return;
    for (auto* r : ball->GetComponentsInChildren<eng::SpriteRenderer>(true)) {
        if (!r->enabled()) continue;  // a piece hidden on the template stays hidden
        pieces_.emplace_back(r);
        r->setEnabled(false);
    }
}

void UiBallPieces::KeepOutOfWorld() {
    for (auto& p : pieces_)
        if (p && p->enabled()) p->setEnabled(false);
}

const std::vector<eng::SpriteRenderer*>& UiBallPieces::DrawOrder() {
    order_.clear();
    for (auto& p : pieces_)
        if (p && p->gameObject()->activeInHierarchy() && !p->sprite.empty() && p->color.a > 0) order_.push_back(p.get());
    // Orders 2, 1, 2 at depths 0, 0, 5 come out as the 1, the 2 at depth 5, then the 2 at depth 0;
    // ties keep Adopt's order.
    std::stable_sort(order_.begin(), order_.end(), [](auto* a, auto* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->transform()->position().z > b->transform()->position().z;  // further back first
    });
    return order_;
}
