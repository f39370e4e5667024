/*
 * RefreshRenders fills two lists, the sprite pieces and their order updaters, and the other calls
 * walk them, skipping entries that read as null. With applyDepthZOrder on, the updaters write the
 * sorting orders; with it off, SortingOrder writes them directly. Pieces added later stay
 * untouched until the next refresh.
 */
#include "effects/EntityRenderer.h"

#include "engine/core/SceneObject.h"

ROLLIVAN_REGISTER(EntityRenderer)

using eng::SpriteMaskInteraction;
using eng::SpriteRenderer;

void EntityRenderer::Reflect(eng::FieldTable<EntityRenderer>& t) {
    t.FIELD(applyDepthZOrder);
}

void EntityRenderer::Awake() { RefreshRenders(); }

void EntityRenderer::RefreshRenders() {
    renderers.clear();
    updaters.clear();
    for (SpriteRenderer* r : gameObject()->GetComponentsInChildren<SpriteRenderer>(true)) renderers.emplace_back(r);
    for (SortingOrderUpdater* u : gameObject()->GetComponentsInChildren<SortingOrderUpdater>(true)) updaters.emplace_back(u);
    // Each updater subtracts this count from its base: with base 20, 5 updaters and local z 0, a
    // piece gets order 15.
    for (auto& u : updaters) u->SpriteCount(int(updaters.size()));
    // A figure drawn at one flat order must not have its pieces re-ordered by depth
    // behind its back: its order updaters stay idle.
    for (auto& u : updaters) u->setEnabled(applyDepthZOrder);
    // The cached piece may have left the figure, so the next FirstRenderer call searches the new
    // list.
    _first = nullptr;
}

SpriteRenderer* EntityRenderer::FirstRenderer() {
    if (!_first)
        for (auto& r : renderers)
            if (r) {
                _first = r.get();
                break;
            }
    return _first.get();
}

void EntityRenderer::SortingOrder(int v) {
    sortingOrder = v;
    if (applyDepthZOrder) {
        for (auto& u : updaters)
            if (u) {
                // SetBase only stores the value, and an updater's own Update recomputes only when
                // z changes, so the order must be applied here.
                u->SetBase(v);
                u->UpdateSortingOrder();
            }
        return;
    }
    for (auto& r : renderers)
        if (r) r->sortingOrder = v;
}

void EntityRenderer::SortingLayerName(const std::string& name) {
    for (auto& r : renderers)
        if (r) r->sortingLayerName = name;
}

void EntityRenderer::ShowAll(bool on) {
    for (auto& r : renderers)
        if (r) r->setEnabled(on);
}

void EntityRenderer::OnEnable() { ShowAll(true); }
void EntityRenderer::OnDisable() { ShowAll(false); }

void EntityRenderer::ShopIcinMaskele() {
    for (auto& r : renderers)
        if (r) r->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    RefreshRenders();
}

void EntityRenderer::MaskelemeyiKaldir() {
    for (auto& r : renderers)
        if (r) r->maskInteraction = SpriteMaskInteraction::None;
    RefreshRenders();
}
