#include "menus/ShopBallPreview.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"

ROLLIVAN_REGISTER(ShopBallPreview)

void ShopBallPreview::Adopt(eng::SceneObject* ball) {
    pieces_.clear();
    if (!ball) return;
    for (auto* r : ball->GetComponentsInChildren<eng::SpriteRenderer>(true)) {
        if (!r->enabled()) continue;  // a piece hidden on the template stays hidden
        pieces_.emplace_back(r);
        r->setEnabled(false);
    }
}

// Whatever switched a piece back on (the multi-sprite renderer does when it wakes), the
// world pass must not draw it.
void ShopBallPreview::LateUpdate() {
    for (auto& p : pieces_)
        if (p && p->enabled()) p->setEnabled(false);
}

void ShopBallPreview::DrawUI(const eng::UIDrawContext& ctx) {
    static std::vector<eng::SpriteRenderer*> order;  // kept between frames: no allocation
    order.clear();
    for (auto& p : pieces_)
        if (p && p->gameObject()->activeInHierarchy() && !p->sprite.empty() && p->color.a > 0) order.push_back(p.get());
    std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->transform()->position().z > b->transform()->position().z;  // further back first
    });
    const eng::SceneObject* self = gameObject();
    for (eng::SpriteRenderer* s : order) {
        // The piece's own space up to this row object's, then the row's map to the screen.
        eng::Affine2 m;
        for (const eng::SceneObject* cur = s->gameObject(); cur && cur != self;) {
            m = eng::RectTransform::LocalMatrix(cur) * m;
            const eng::Transform* parent = cur->transform().parent();
            cur = parent ? parent->gameObject() : nullptr;
        }
        s->DrawNowAt(ctx.localToScreen * m, ctx.clip, ctx.alpha);
    }
}
