// One pointer's state as the UI reports it to handlers. Positions are screen pixels
// (y down); RectTransform::ScreenToLocal turns them into an element's space.
#pragma once
#include "engine/core/Math.h"

namespace eng {

struct PointerEvent {
    int pointerId = 0;       // -1 the mouse, 0.. touches and scripted taps
    Vec2 position;           // where the pointer is now
    Vec2 delta;              // movement since the last event of this pointer
    Vec2 pressPosition;      // where it went down
    float scrollDelta = 0;   // wheel steps, up positive (scroll events only)
};

}  // namespace eng
