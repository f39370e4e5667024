// Draws a display ball that sits on a UI panel. The ball is made of world sprites, which
// the world pass would draw at the panel's canvas coordinates; instead its pieces are
// taken out of the world pass and drawn here in the panel's space, in the panel's own
// drawing order, wherever the panel moves and however the ball's scale is tweened. So a
// screen drawn over the panel (the loading cover, a video) covers the ball too.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/UIDrawHook.h"
#include "flow/UiBallPieces.h"

class PanelBall : public eng::Behaviour, public eng::UIDrawHook {
    ROLLIVAN_COMPONENT(PanelBall)
public:
    // Takes the ball's sprite pieces out of the world pass; call once the ball is in place.
    void Adopt();
    void LateUpdate() override;
    // Draws the pieces where the panel's canvas reaches this ball in its order.
    void DrawUI(const eng::UIDrawContext& ctx) override;

private:
    UiBallPieces pieces_;
};
