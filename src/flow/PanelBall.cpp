#include "flow/PanelBall.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Affine2.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"

using eng::Affine2;
using eng::SceneObject;

ROLLIVAN_REGISTER(PanelBall)

namespace {

// Screen pixels of a point in `o`'s own space: up the transforms to the nearest UI
// element, then that element's own map to the screen.
bool LocalToScreen(const SceneObject* o, Affine2& out) {
    Affine2 m;
    for (const SceneObject* cur = o; cur;) {
        if (auto* rt = cur->GetComponent<eng::RectTransform>()) {
            out = rt->LocalToScreen() * m;
            return true;
        }
        m = eng::RectTransform::LocalMatrix(cur) * m;
        const eng::Transform* p = cur->transform().parent();
        cur = p ? p->gameObject() : nullptr;
    }
    return false;
}

}  // namespace

void PanelBall::Adopt() {
    pieces_.clear();
    for (auto* r : gameObject()->GetComponentsInChildren<eng::SpriteRenderer>(true)) {
        if (!r->enabled()) continue;  // a piece hidden on the template stays hidden
        pieces_.emplace_back(r);
        r->setEnabled(false);
    }
}

// Whatever switched a piece back on (the multi-sprite renderer does when it wakes), the
// world pass must not draw it: this runs after every update and before rendering.
void PanelBall::LateUpdate() {
    for (auto& p : pieces_)
        if (p && p->enabled()) p->setEnabled(false);
}

void PanelBall::DrawUI(const eng::UIDrawContext& ctx) {
    static std::vector<eng::SpriteRenderer*> order;  // kept between frames: no allocation
    order.clear();
    for (auto& p : pieces_)
        if (p && p->gameObject()->activeInHierarchy() && !p->sprite.empty() && p->color.a > 0) order.push_back(p.get());
    std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->transform()->position().z > b->transform()->position().z;  // further back first
    });
    for (eng::SpriteRenderer* s : order) {
        Affine2 m;
        if (LocalToScreen(s->gameObject(), m)) s->DrawNowAt(m, ctx.clip, ctx.alpha);
    }
}
