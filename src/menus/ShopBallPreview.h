// Draws the shop's preview balls inside the shop's list. A preview is a ball of world
// sprites standing on a row; the world pass would draw it under the canvas, so its
// pieces are taken out of it and drawn here, at the row's place in the canvas order,
// clipped to the list's window and faded with the panel.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/UIDrawHook.h"
#include "flow/UiBallPieces.h"

class ShopBallPreview : public eng::Behaviour, public eng::UIDrawHook {
    ROLLIVAN_COMPONENT(ShopBallPreview)
public:
    // Takes the sprite pieces of `ball` (a child of this object) out of the world pass.
    void Adopt(eng::SceneObject* ball);
    void LateUpdate() override;
    void DrawUI(const eng::UIDrawContext& ctx) override;

    size_t pieceCount() const { return pieces_.size(); }

private:
    UiBallPieces pieces_;
};
