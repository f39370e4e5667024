// Clips everything drawn below this element to its rectangle (its screen-aligned bounds)
// and stops pointers from reaching the clipped-away parts. Scroll views put one on
// their viewport.
#pragma once
#include "engine/core/Component.h"

namespace eng {

class RectMask2D : public Component {
    ROLLIVAN_COMPONENT(RectMask2D)
};

}  // namespace eng
