// Makes the sprite pieces of a ball or a character act as one renderer: one call sets
// the sorting order, sorting layer or mask interaction of every piece, and disabling
// the component hides the whole figure. The pieces are the sprite renderers on the
// object and its children (inactive ones too) as found at the last refresh.
#pragma once
#include <string>
#include <vector>

#include "effects/SortingOrderUpdater.h"
#include "engine/core/Component.h"
#include "engine/render/SpriteRenderer.h"

class EntityRenderer : public eng::Behaviour {
    ROLLIVAN_COMPONENT(EntityRenderer)
public:
    static void Reflect(eng::FieldTable<EntityRenderer>& t);

    // The draw order of the whole figure (spread by depth when applyDepthZOrder is set).
    void SortingOrder(int v);
    int SortingOrder() const { return sortingOrder; }
    // The sorting layer of every piece.
    void SortingLayerName(const std::string& name);
    // Collects the pieces again (after a copy of the figure is placed under a new parent).
    void RefreshRenders();
    // Every piece visible only inside sprite masks (the shop's scrolling list).
    void ShopIcinMaskele();
    // Every piece drawn without masking.
    void MaskelemeyiKaldir();

    // Short names for the calls above.
    void SetSortingOrder(int v) { SortingOrder(v); }
    void SetSortingLayer(const std::string& name) { SortingLayerName(name); }
    void Refresh() { RefreshRenders(); }

    // The pieces as collected at the last refresh (destroyed ones read as null).
    const std::vector<eng::Ref<eng::SpriteRenderer>>& Renderers() const { return renderers; }
    const std::vector<eng::Ref<SortingOrderUpdater>>& Updaters() const { return updaters; }
    // The first piece, cached until the next refresh; null when there is none.
    eng::SpriteRenderer* FirstRenderer();
    bool depthOrdered() const { return applyDepthZOrder; }

    EntityRenderer() = default;
    // A copy keeps the settings; it collects its own pieces when it wakes.
    EntityRenderer(const EntityRenderer& o)
        : Behaviour(o), sortingOrder(o.sortingOrder), applyDepthZOrder(o.applyDepthZOrder) {}

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowAll(bool on);

    std::vector<eng::Ref<eng::SpriteRenderer>> renderers;
    std::vector<eng::Ref<SortingOrderUpdater>> updaters;
    eng::Ref<eng::SpriteRenderer> _first;
    int sortingOrder = 0;
    bool applyDepthZOrder = false;
};
