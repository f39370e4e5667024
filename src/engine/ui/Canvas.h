// A root of UI drawn above the world. Its space is a rectangle of reference pixels
// (1920×1080 by default) scaled to the output: the scale factor matches width and
// height in proportion matchWidthOrHeight (0 = width, 1 = height, 0.5 = both, on a log
// scale), so a 16:9 output shows exactly the reference rectangle and other shapes show
// a little more or less of it. The canvas centre is the origin, y up.
//
// Canvases draw by sortingOrder (lower first, ties in the order they were enabled);
// inside a canvas, elements draw in hierarchy order (parents before children, siblings
// in order). A Canvas below another canvas adds nothing: its elements draw with the
// canvas above.
#pragma once
#include "engine/core/Affine2.h"
#include "engine/core/Component.h"

namespace eng {

class Canvas : public Component {
    ROLLIVAN_COMPONENT(Canvas)
public:
    static void Reflect(FieldTable<Canvas>& t);

    Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    // Screen pixels per canvas unit for the current output.
    float scaleFactor() const;
    // The canvas rectangle's size in canvas units.
    Vec2 size() const;
    Affine2 CanvasToScreen() const;
    bool isRootCanvas() const;
    // The root canvas an object belongs to (searching up from it), or null.
    static Canvas* RootOf(const SceneObject* o);
    // Places a root canvas's Transform so that world positions of UI elements are screen
    // pixels (origin lower left, y up): centre of the output, scaled by scaleFactor.
    void SyncTransform();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Enable order, for ties in sortingOrder.
    unsigned enableSerial() const { return serial_; }

private:
    unsigned serial_ = 0;
    // The inputs and result of the last scaleFactor().
    struct ScaleFor {
        Vec2 screen{-1, -1}, reference;
        float match = 0, factor = 1;
    };
    mutable ScaleFor scaleFor_;
};

}  // namespace eng
