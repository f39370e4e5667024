/*
 * Looks up the graphic on the effect's own object at each rebuild request, and drops the request
 * when there is none.
 */
#include "engine/ui/MeshEffect.h"

#include "engine/ui/Graphic.h"
#include "engine/core/SceneObject.h"

namespace eng {

Graphic* MeshEffect::graphic() const { return GetComponent<Graphic>(); }

void MeshEffect::SetVerticesDirty() {
    if (Graphic* g = graphic()) g->SetVerticesDirty();
}

}  // namespace eng
