/*
 * Converts between a control's local position and canvas space, through the parent's rectangle.
 */
#include "core/ControlPlaces.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace controls {

eng::Vec2 CanvasPosition(const eng::RectTransform& rt) { return rt.LocalToCanvas().Apply({0, 0}); }

void SetCanvasPosition(eng::RectTransform& rt, eng::Vec2 canvasPosition) {
    eng::Transform& t = rt.gameObject()->transform();
    eng::Transform* parent = t.parent();
    auto* parentRect = parent ? parent->gameObject()->GetComponent<eng::RectTransform>() : nullptr;
    // The inverse undoes the parent's placement; without a parent rectangle, canvas and local
    // coordinates are taken as equal.
    eng::Vec2 local = parentRect ? parentRect->LocalToCanvas().Inverse().Apply(canvasPosition) : canvasPosition;
    t.setLocalPosition({local.x, local.y, t.localPosition().z});
}

}  // namespace controls
