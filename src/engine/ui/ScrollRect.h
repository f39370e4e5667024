// A scroll view: dragging (or the mouse wheel) moves `content` inside `viewport` (this
// object's rect unless set; give the viewport a RectMask2D to clip). Clamped keeps the
// content covering the viewport; Elastic lets it stretch past the edges and springs
// back; inertia keeps it gliding after a release. Runs on unscaled time, so it scrolls
// while the game is paused.
//
// normalizedPosition is 0..1 on each axis (x: 0 left edge shown, 1 right edge; y: 0
// bottom, 1 top). When the content is no bigger than the viewport on an axis there is
// nothing to scroll and that axis reads 0 (never a division by zero).
#pragma once
#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UIRect.h"

namespace eng {

enum class ScrollMovement { Unrestricted, Elastic, Clamped };

class ScrollRect : public Behaviour, public PointerHandler {
    ROLLIVAN_COMPONENT(ScrollRect)
public:
    static void Reflect(FieldTable<ScrollRect>& t);

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    ScrollMovement movementType = ScrollMovement::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1;
    UIEvent<Vec2> onValueChanged;

    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 n);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setHorizontalNormalizedPosition(float x);
    void setVerticalNormalizedPosition(float y);
    Vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    unsigned pointerEvents() const override { return Drag | Scroll; }
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    void OnScroll(const PointerEvent& e) override;

    void LateUpdate() override;

private:
    RectTransform* View() const;
    // The content's bounds and the viewport's, both in the viewport's space.
    UIRect ContentBounds() const;
    UIRect ViewBounds() const;
    // How far the content must move to come back inside the allowed range.
    Vec2 Overshoot(Vec2 extraShift = {}) const;
    // Screen movement to the content parent's units.
    Vec2 ScreenDeltaToParent(Vec2 screenDelta) const;
    void MoveContent(Vec2 delta);

    Vec2 velocity_;
    Vec2 lastPosition_;
    Vec2 contentStart_, pointerStart_;  // at the start of a drag
    bool dragging_ = false;
    Vec2 previousNormalized_{-1, -1};
};

}  // namespace eng

ROLLIVAN_ENUM_NAMES(eng::ScrollMovement, "Unrestricted", "Elastic", "Clamped")
