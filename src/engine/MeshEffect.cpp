/*
 * Passes a vertices-dirty request on to the object's Graphic, and does nothing when there is none.
 */
#include "engine/MeshEffect.h"

#include "engine/Graphic.h"
#include "engine/SceneObject.h"

namespace eng {

Graphic* MeshEffect::graphic() const { return GetComponent<Graphic>(); }

void MeshEffect::SetVerticesDirty() {
    if (Graphic* g = graphic()) g->SetVerticesDirty();
}

}  // namespace eng
