/*
 * Draws adopted sprite pieces as part of the canvas: LateUpdate keeps them out of the world pass
 * frame after frame, and DrawUI places them.
 */
#include "menus/ShopBallPreview.h"


#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"

ROLLIVAN_REGISTER(ShopBallPreview)

void ShopBallPreview::Adopt(eng::SceneObject* ball) { pieces_.Adopt(ball); }

void ShopBallPreview::LateUpdate() { pieces_.KeepOutOfWorld(); }

void ShopBallPreview::DrawUI(const eng::UIDrawContext& ctx) {
    const eng::SceneObject* self = gameObject();
    for (eng::SpriteRenderer* s : pieces_.DrawOrder()) {
        // The piece's own space up to this row object's, then the row's map to the screen.
        eng::Affine2 m;
        for (const eng::SceneObject* cur = s->gameObject(); cur && cur != self;) {
            // Each parent's matrix goes on the left: a piece at x 5 in a ball at x 20 lands at 25
            // in the row, if nothing is turned or scaled.
            m = eng::RectTransform::LocalMatrix(cur) * m;
            const eng::Transform* parent = cur->transform().parent();
            cur = parent ? parent->gameObject() : nullptr;
        }
        s->DrawNowAt(ctx.localToScreen * m, ctx.clip, ctx.alpha);
    }
}
