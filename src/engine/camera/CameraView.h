// What the world camera shows this frame. The camera rig writes it in late update;
// rendering, screen-to-world conversion and culling read it.
#pragma once
#include "engine/core/Math.h"

namespace eng {

struct CameraView {
    Vec2 center{0, 0};
    float orthographicSize = 5.4f;  // half the visible height, in world units
    float aspect = 16.0f / 9.0f;    // width / height of the window
    Color background{0.55f, 0.8f, 0.95f, 1};

    float halfWidth() const { return orthographicSize * aspect; }
    static CameraView& Main() {
        static CameraView view;
        return view;
    }
};

}  // namespace eng
