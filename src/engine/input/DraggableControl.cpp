/*
 * Turns pointer drags and keyboard nudges into a bounded change of the object's local position.
 * OnDrag and MoveBy both end in Shift, but a drag reports onMoved once, from OnEndDrag, while
 * MoveBy reports after its single step. A control that is not interactable neither moves nor
 * reports.
 */
#include "engine/input/DraggableControl.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace eng {

ROLLIVAN_REGISTER(DraggableControl)

void DraggableControl::Reflect(FieldTable<DraggableControl>& t) {
    ReflectSelectable(t);
    ReflectEvent(t, "onMoved", &DraggableControl::onMoved);
}

void DraggableControl::OnDrag(const PointerEvent& e) {
    if (!IsInteractable()) return;
    Transform* parent = gameObject()->transform().parent();
    auto* parentRect = parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
    if (!parentRect) return;
    // Screen pixels (y down) into the parent's units (y up).
    Shift(parentRect->LocalToScreen().Inverse().ApplyVector(e.delta));
}

void DraggableControl::OnEndDrag(const PointerEvent&) {
    if (IsInteractable()) onMoved.InvokeFrom("draggable control '" + gameObject()->name + "'");
}

void DraggableControl::MoveBy(Vec2 offset) {
    if (!IsInteractable()) return;
    Shift(offset);
    onMoved.InvokeFrom("draggable control '" + gameObject()->name + "'");
}

void DraggableControl::Shift(Vec2 offset) {
    Transform& t = gameObject()->transform();
    Transform* parent = t.parent();
    Vec3 p = t.localPosition();
    Vec2 to{p.x + offset.x, p.y + offset.y};
    if (parent) {
        UIRect area = RectTransform::RectOf(parent->gameObject());
        // Only the position is limited, not the control's own edges: in an area from 0 to 100, x
        // 90 moved by 30 stops at 100.
        to.x = std::clamp(to.x, area.min.x, area.max().x);
        to.y = std::clamp(to.y, area.min.y, area.max().y);
    }
    t.setLocalPosition({to.x, to.y, p.z});
}

}  // namespace eng
