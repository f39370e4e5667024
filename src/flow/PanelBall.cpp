#include "flow/PanelBall.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Affine2.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Renderer.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Textures.h"
#include "flow/LoadingScreen.h"

using eng::Affine2;
using eng::SceneObject;
using eng::Vec2;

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

// Rasterises in quarter-octave steps so a scale tween reuses a few textures.
int SizeBucket(float px) {
    if (px <= 4) return 4;
    return int(std::ceil(std::pow(2.0f, std::ceil(std::log2(px) * 4.0f) / 4.0f)));
}

SDL_Color ToSdl(eng::Color c) {
    auto b = [](float v) { return Uint8(std::lround(eng::Clamp01(v) * 255)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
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
    std::vector<eng::SpriteRenderer*> order;
    for (auto& p : pieces_)
        if (p && p->gameObject()->activeInHierarchy() && !p->sprite.empty() && p->color.a > 0) order.push_back(p.get());
    std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->transform()->position().z > b->transform()->position().z;  // further back first
    });
    eng::Renderer& r = eng::Renderer::Get();
    for (eng::SpriteRenderer* s : order) {
        Affine2 m;
        if (!LocalToScreen(s->gameObject(), m)) continue;
        Vec2 size = s->spriteSize();
        float fx = s->flipX ? -1.0f : 1.0f, fy = s->flipY ? -1.0f : 1.0f;
        Vec2 bl = m.Apply({-s->pivot.x * size.x * fx, -s->pivot.y * size.y * fy});
        Vec2 right = m.ApplyVector({size.x * fx, 0});
        Vec2 up = m.ApplyVector({0, size.y * fy});
        float w = right.Length(), h = up.Length();
        if (w < 0.5f || h < 0.5f) continue;
        float q = float(SizeBucket(std::max(w, h))) / std::max(w, h);
        eng::DrawItem item;
        item.texture = eng::Textures::Svg(s->sprite.path, std::max(1, int(std::lround(w * q))), std::max(1, int(std::lround(h * q))));
        eng::AppendTexturedQuad(item.vertices, bl, right, up, ToSdl(s->color));
        r.DrawNow(item);
    }
}
