/*
 * Sets the sprite's sorting layer and order once, at start; an object without a SpriteRenderer is
 * left alone.
 */
#include "effects/ChangeSortingOrder.h"

#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"

ROLLIVAN_REGISTER(ChangeSortingOrder)

void ChangeSortingOrder::Start() {
    auto* art = GetComponent<eng::SpriteRenderer>();
    if (!art) return;
    art->sortingLayerName = "Mainmen-spin";
    art->sortingOrder = 8;
}
