// Keeps one sprite piece of a figure drawn in depth order: a piece further back
// (greater local z) gets a lower sorting order than one in front. The owning
// EntityRenderer gives it the figure's base order and the number of pieces.
#pragma once
#include "engine/core/Component.h"
#include "engine/render/SpriteRenderer.h"

class SortingOrderUpdater : public eng::Behaviour {
    ROLLIVAN_COMPONENT(SortingOrderUpdater)
public:
    int SpriteCount() const { return SpriteCount_; }
    void SpriteCount(int n) { SpriteCount_ = n; }
    int sortingBase() const { return sor; }
    void SetBase(int v) { sor = v; }

    // order = base − piece count + trunc(−1000 × local z)
    void UpdateSortingOrder();

    void Awake() override;
    void Update() override;

private:
    eng::Transform* trans = nullptr;
    eng::SpriteRenderer* srenderer = nullptr;
    int SpriteCount_ = 0;
    int sor = 0;
    float z_index;  // set to NaN in the constructor: the first check always recomputes

public:
    SortingOrderUpdater();
    SortingOrderUpdater(const SortingOrderUpdater& o);
};
