#include "flow/PanelBall.h"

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

void PanelBall::Adopt() { pieces_.Adopt(gameObject()); }

void PanelBall::LateUpdate() { pieces_.KeepOutOfWorld(); }

void PanelBall::DrawUI(const eng::UIDrawContext& ctx) {
    for (eng::SpriteRenderer* s : pieces_.DrawOrder()) {
        Affine2 m;
        if (LocalToScreen(s->gameObject(), m)) s->DrawNowAt(m, ctx.clip, ctx.alpha);
    }
}
