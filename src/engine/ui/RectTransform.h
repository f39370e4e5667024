// The layout of a UI element inside its parent's rectangle, beside the object's Transform.
//
// The Transform keeps the local position, rotation and scale (so tweens of the Transform
// move UI as well); the rect transform adds the rectangle: anchors (fractions of the
// parent's rectangle), a pivot (fraction of its own rectangle) and sizeDelta (size beyond
// the anchored span). anchoredPosition is the pivot's offset from the anchor reference
// point, and stays in step with the Transform's local x/y in both directions: writing
// either one moves the other, and a parent that changes size moves the child so that its
// anchoredPosition holds. A copy placed by Instantiate at a position keeps that
// position (its anchoredPosition follows); a copy made without one keeps the template's
// anchoredPosition.
//
// Units are canvas units (the canvas's reference pixels), y up.
#pragma once
#include "engine/core/Affine2.h"
#include "engine/core/Component.h"
#include "engine/ui/UIRect.h"

namespace eng {

class Canvas;

class RectTransform : public Component {
    ROLLIVAN_COMPONENT(RectTransform)
public:
    static void Reflect(FieldTable<RectTransform>& t);
    RectTransform() = default;
    RectTransform(const RectTransform& o);

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};

    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 p);
    // The rectangle in the element's own space (the pivot at the origin).
    UIRect rect() const;
    Vec2 size() const { return rect().size; }
    // Sets the width or height keeping the anchors (sizeDelta absorbs the difference).
    void setWidth(float w);
    void setHeight(float h);

    // The canvas this element draws on (the nearest root canvas above it), or null.
    Canvas* canvas() const;
    // Element space to the canvas's space (canvas centre at the origin, y up).
    Affine2 LocalToCanvas() const;
    // Element space to screen pixels (y down); identity scale when not on a canvas.
    Affine2 LocalToScreen() const;
    // A screen pixel in element space.
    Vec2 ScreenToLocal(Vec2 screen) const { return LocalToScreen().Inverse().Apply(screen); }
    // False for an element shrunk to nothing (scale 0 on either axis).
    bool ContainsScreenPoint(Vec2 screen) const;
    // The four corners in screen pixels: lower left, upper left, upper right, lower right.
    void GetScreenCorners(Vec2 out[4]) const;

    // The rectangle of any object in its own space: a rect transform's, a root canvas's,
    // or an empty one at the origin for an object without either.
    static UIRect RectOf(const SceneObject* o);
    // Local space of `o` to its parent's space (from its Transform).
    static Affine2 LocalMatrix(const SceneObject* o);

    // The layout pass walks down from a root canvas and already knows the parent's
    // rectangle: these are Sync() and rect() of an element below the root canvas, given it.
    void SyncWithin(const UIRect& parentRect) const;
    UIRect RectWithin(const UIRect& parentRect) const;

private:
    // The anchor reference point in the parent's space.
    Vec2 AnchorReference() const;
    // Brings anchoredPosition and the Transform's local x/y in step (see top of file).
    void Sync() const;

    mutable Vec2 anchoredPosition_{0, 0};
    mutable Vec2 written_{0, 0};
    mutable bool synced_ = false;
    // A copy remembers where its original sat, to tell whether Instantiate moved it.
    mutable bool checkPlacement_ = false;
    Vec2 copiedFrom_{0, 0};
};

}  // namespace eng
