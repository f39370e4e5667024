#include "player/BallLook.h"

#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"

#if __has_include("effects/EntityRenderer.h")
#include "effects/EntityRenderer.h"
#define ROLLIVAN_HAS_ENTITY_RENDERER 1
#endif

using namespace eng;

namespace balllook {

namespace {
template <class F>
void ForEachPiece(SceneObject* ball, F&& f) {
    if (!ball) return;
    for (SpriteRenderer* r : ball->GetComponentsInChildren<SpriteRenderer>(true)) f(*r);
}
}  // namespace

#ifdef ROLLIVAN_HAS_ENTITY_RENDERER
void SetVisible(SceneObject* ball, bool on) {
    if (auto* e = ball ? ball->GetComponent<EntityRenderer>() : nullptr) e->setEnabled(on);
    else ForEachPiece(ball, [&](SpriteRenderer& r) { r.setEnabled(on); });
}
void SetSorting(SceneObject* ball, const std::string& layer, int order) {
    if (auto* e = ball ? ball->GetComponent<EntityRenderer>() : nullptr) {
        e->SetSortingLayer(layer);
        e->SetSortingOrder(order);
    } else {
        ForEachPiece(ball, [&](SpriteRenderer& r) { r.sortingLayerName = layer; r.sortingOrder = order; });
    }
}
void SetSortingOrder(SceneObject* ball, int order) {
    if (auto* e = ball ? ball->GetComponent<EntityRenderer>() : nullptr) e->SetSortingOrder(order);
    else ForEachPiece(ball, [&](SpriteRenderer& r) { r.sortingOrder = order; });
}
void RemoveMasking(SceneObject* ball) {
    if (auto* e = ball ? ball->GetComponent<EntityRenderer>() : nullptr) e->MaskelemeyiKaldir();
    else ForEachPiece(ball, [](SpriteRenderer& r) { r.maskInteraction = SpriteMaskInteraction::None; });
}
#else
// Without the multi-sprite renderer the pieces are set one by one, with the same result.
void SetVisible(SceneObject* ball, bool on) {
    ForEachPiece(ball, [&](SpriteRenderer& r) { r.setEnabled(on); });
}
void SetSorting(SceneObject* ball, const std::string& layer, int order) {
    ForEachPiece(ball, [&](SpriteRenderer& r) { r.sortingLayerName = layer; r.sortingOrder = order; });
}
void SetSortingOrder(SceneObject* ball, int order) {
    ForEachPiece(ball, [&](SpriteRenderer& r) { r.sortingOrder = order; });
}
void RemoveMasking(SceneObject* ball) {
    ForEachPiece(ball, [](SpriteRenderer& r) { r.maskInteraction = SpriteMaskInteraction::None; });
}
#endif

}  // namespace balllook
