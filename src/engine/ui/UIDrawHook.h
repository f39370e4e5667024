// Components that draw something of their own inside a canvas, at their place in its
// drawing order (after their object's graphic, before their children), implement this
// beside Component: a ball of world sprites standing on a panel, say, is then covered
// by the canvases and siblings in front of it like any image.
#pragma once
#include <optional>

#include "engine/core/Affine2.h"
#include "engine/render/DrawTypes.h"

namespace eng {

struct UIDrawContext {
    Affine2 localToScreen;          // the object's space (canvas units) to screen pixels
    float alpha = 1;                // canvas groups above, multiplied
    std::optional<PixelRect> clip;  // rect masks above, as a pixel clip rectangle
    float pixelScale = 1;           // screen pixels per canvas unit of the canvas
};

class UIDrawHook {
public:
    virtual ~UIDrawHook() = default;
    // Draws now through Renderer::DrawNow (called only while the component is active and enabled).
    virtual void DrawUI(const UIDrawContext& ctx) = 0;
};

}  // namespace eng
