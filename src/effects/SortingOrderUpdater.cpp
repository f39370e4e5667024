#include "effects/SortingOrderUpdater.h"

#include <cmath>
#include <limits>

#include "engine/core/SceneObject.h"

ROLLIVAN_REGISTER(SortingOrderUpdater)

SortingOrderUpdater::SortingOrderUpdater() : z_index(std::numeric_limits<float>::quiet_NaN()) {}

// A copy is a fresh piece: it finds its own transform and renderer when it wakes.
SortingOrderUpdater::SortingOrderUpdater(const SortingOrderUpdater& o)
    : Behaviour(o), SpriteCount_(o.SpriteCount_), sor(o.sor), z_index(std::numeric_limits<float>::quiet_NaN()) {}

void SortingOrderUpdater::Awake() {
    trans = transform();
    srenderer = GetComponent<eng::SpriteRenderer>();
}

void SortingOrderUpdater::UpdateSortingOrder() {
    if (!srenderer || !trans) return;
    // Asked before the first frame's check: there is no depth yet, so take it now
    // rather than turn "not a number" into an order.
    if (std::isnan(z_index)) z_index = trans->localPosition().z;
    srenderer->sortingOrder = sor - SpriteCount_ + int(std::trunc(-1000.0f * z_index));
}

void SortingOrderUpdater::Update() {
    if (!trans) return;
    float z = trans->localPosition().z;
    if (z != z_index) {  // NaN never equals: the first check always recomputes
        z_index = z;
        UpdateSortingOrder();
    }
}
