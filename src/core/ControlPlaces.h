// Where an on-screen control stands, as the settings' layout editor stores it and the
// level's controls read it back: the canvas position of the control's pivot, in
// reference units from the canvas centre (y up). The same place on every window size.
#pragma once
#include "engine/core/Math.h"

namespace eng { class RectTransform; }

namespace controls {

eng::Vec2 CanvasPosition(const eng::RectTransform& rt);
// Moves the control (inside whatever parent it has) so its pivot is at the canvas position.
void SetCanvasPosition(eng::RectTransform& rt, eng::Vec2 canvasPosition);

}  // namespace controls
