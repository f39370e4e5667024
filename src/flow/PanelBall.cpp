#include "flow/PanelBall.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Affine2.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Renderer.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "flow/LoadingScreen.h"

using eng::Affine2;
using eng::SceneObject;

ROLLIVAN_REGISTER(PanelBall)

namespace {

// Above the UI's canvases (order 1000), so the ball shows on its panel.
constexpr int kOverlayOrder = 1001;

std::vector<PanelBall*>& Live() {
    static std::vector<PanelBall*> v;
    return v;
}
int& OverlayId() {
    static int id = -1;
    return id;
}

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

void PanelBall::OnEnable() {
    Live().push_back(this);
    if (OverlayId() < 0 && eng::Renderer::Get().isOpen()) OverlayId() = eng::Renderer::AddOverlay(kOverlayOrder, DrawAll);
}

void PanelBall::OnDisable() {
    auto& v = Live();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void PanelBall::OnDestroy() { OnDisable(); }

// Whatever switched a piece back on (the multi-sprite renderer does when it wakes), the
// world pass must not draw it: this runs after every update and before rendering.
void PanelBall::LateUpdate() {
    for (auto& p : pieces_)
        if (p && p->enabled()) p->setEnabled(false);
}

void PanelBall::DrawAll() {
    // The loading cover hides everything beneath it, panel balls included.
    if (LoadingScreen::loading && LoadingScreen::loading->isLoading) return;
    for (PanelBall* b : Live()) b->Draw();
}

void PanelBall::Draw() {
    if (!gameObject()->activeInHierarchy()) return;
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
        if (LocalToScreen(s->gameObject(), m)) s->DrawNowAt(m);
    }
}
