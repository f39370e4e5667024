/*
 * Applies each change of look by one of two routes, chosen anew at each call. If FigureOf finds an
 * EntityRenderer on the ball, that one component takes the change; otherwise ForEachPiece writes
 * the same property to the SpriteRenderers it finds under the ball. A null ball falls through both
 * routes and nothing happens.
 */
#include "player/BallLook.h"

#include "effects/EntityRenderer.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"

using namespace eng;

namespace balllook {

namespace {

EntityRenderer* FigureOf(SceneObject* ball) { return ball ? ball->GetComponent<EntityRenderer>() : nullptr; }

// A ball without the multi-sprite renderer has its pieces set one by one, to the same effect.
template <class F>
void ForEachPiece(SceneObject* ball, F&& f) {
    if (!ball) return;
    for (SpriteRenderer* r : ball->GetComponentsInChildren<SpriteRenderer>(true)) f(*r);
}

}  // namespace

void SetVisible(SceneObject* ball, bool on) {
    if (EntityRenderer* e = FigureOf(ball)) e->setEnabled(on);
    else ForEachPiece(ball, [&](SpriteRenderer& r) { r.setEnabled(on); });
}

void SetSorting(SceneObject* ball, const std::string& layer, int order) {
    if (EntityRenderer* e = FigureOf(ball)) {
        e->SortingLayerName(layer);
        e->SortingOrder(order);
    } else {
        ForEachPiece(ball, [&](SpriteRenderer& r) {
            r.sortingLayerName = layer;
            r.sortingOrder = order;
        });
    }
}

// Leaves the sorting layer's name alone; use SetSorting when the ball must change layer as well.
void SetSortingOrder(SceneObject* ball, int order) {
    if (EntityRenderer* e = FigureOf(ball)) e->SortingOrder(order);
    else ForEachPiece(ball, [&](SpriteRenderer& r) { r.sortingOrder = order; });
}

void RemoveMasking(SceneObject* ball) {
    if (EntityRenderer* e = FigureOf(ball)) e->MaskelemeyiKaldir();
    else ForEachPiece(ball, [](SpriteRenderer& r) { r.maskInteraction = SpriteMaskInteraction::None; });
}

}  // namespace balllook
