// An on-screen control as the layout editor shows it: a finger (or the mouse) drags it
// around its parent's rectangle, and the keyboard can nudge it (MoveBy). Its centre stays
// inside the parent. When a drag ends, or after a nudge, onMoved runs (the editor stores
// the new place there).
#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace eng {

class DraggableControl : public Selectable {
    ROLLIVAN_COMPONENT(DraggableControl)
public:
    static void Reflect(FieldTable<DraggableControl>& t);

    UIEvent<> onMoved;

    unsigned pointerEvents() const override { return Down | Up | Drag; }
    void OnBeginDrag(const PointerEvent&) override {}
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;

    // Moves by an offset in the parent's units, kept inside the parent, then runs onMoved.
    void MoveBy(Vec2 offset);

private:
    void Shift(Vec2 offset);
};

}  // namespace eng
