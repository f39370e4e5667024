#include "engine/ui/internal/UIDraw.h"

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Renderer.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UIDrawHook.h"

namespace eng::ui {

namespace {

// What a branch passes to its children while walking down.
struct Branch {
    std::optional<SDL_FRect> clip;
    float alpha = 1;
    bool blocksRaycasts = true;
};

SDL_FRect ScreenBounds(const RectTransform& rt) {
    Vec2 c[4];
    rt.GetScreenCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

SDL_FRect Intersect(const SDL_FRect& a, const SDL_FRect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// This object's contribution to what its subtree sees.
Branch Enter(const SceneObject& o, Branch b) {
    for (auto& c : o.components()) {
        auto* g = ComponentCast<CanvasGroup>(c.get());
        if (!g || !g->enabled()) continue;
        b.alpha *= Clamp01(g->alpha);
        b.blocksRaycasts = b.blocksRaycasts && g->blocksRaycasts;
    }
    if (auto* m = o.GetComponent<RectMask2D>(); m && m->enabled())
        if (auto* rt = o.GetComponent<RectTransform>()) {
            SDL_FRect r = ScreenBounds(*rt);
            b.clip = b.clip ? Intersect(*b.clip, r) : r;
        }
    return b;
}

Graphic* DrawnGraphic(const SceneObject& o) {
    for (auto& c : o.components())
        if (auto* g = ComponentCast<Graphic>(c.get()); g && g->enabled()) return g;
    return nullptr;
}

// Snapshots of children lists, one per depth of the walk, kept between walks so a
// steady frame allocates nothing.
std::vector<std::vector<Transform*>>& KidsScratch() {
    static std::vector<std::vector<Transform*>> s;
    return s;
}

// Snapshots in use: a walk started from inside a visit takes the next free ones.
size_t& ScratchInUse() {
    static size_t n = 0;
    return n;
}

template <class F>
void Walk(SceneObject& o, Branch b, F&& visit) {
    if (!o.activeSelf()) return;
    b = Enter(o, b);
    visit(o, b);
    // Children may be added or removed by what a visit calls; walk a snapshot.
    auto& scratch = KidsScratch();
    size_t mine = ScratchInUse()++;
    if (scratch.size() <= mine) scratch.resize(mine + 1);
    scratch[mine].assign(o.transform().children().begin(), o.transform().children().end());
    for (size_t i = 0; i < scratch[mine].size(); ++i) Walk(*scratch[mine][i]->gameObject(), b, visit);
    --ScratchInUse();
}

uint8_t Mul8(uint8_t a, float f) { return uint8_t(std::lround(Clamp01(a / 255.0f * f) * 255.0f)); }

// Runs of graphics with one texture and clip go to the renderer as one geometry call.
class Batch {
public:
    // Starts a graphic's vertices: the list to append them to.
    std::vector<Vertex>& Begin(Texture* tex, const std::optional<PixelRect>& clip) {
        if (!item_.vertices.empty() && (tex != item_.texture || clip != item_.clip)) Flush();
        item_.texture = tex;
        item_.clip = clip;
        return item_.vertices;
    }
    void Flush() {
        if (!item_.vertices.empty()) Renderer::Get().DrawNow(item_);
        item_.vertices.clear();
    }

private:
    DrawItem item_;
};

// One batch for every canvas drawn: its storage is kept from frame to frame.
Batch& TheBatch() {
    static Batch b;
    return b;
}

// The branch's clip as whole pixels; false when nothing is left to draw.
bool PixelClip(const Branch& b, std::optional<PixelRect>& clip) {
    clip.reset();
    if (!b.clip) return true;
    int x0 = int(std::floor(b.clip->x)), y0 = int(std::floor(b.clip->y));
    int x1 = int(std::ceil(b.clip->x + b.clip->w)), y1 = int(std::ceil(b.clip->y + b.clip->h));
    if (x1 <= x0 || y1 <= y0) return false;  // clipped away entirely
    clip = PixelRect{x0, y0, x1 - x0, y1 - y0};
    return true;
}

void RunDrawHooks(SceneObject& o, const Branch& b, float pixelScale, Batch& batch) {
    static std::vector<UIDrawHook*> hooks;
    hooks.clear();
    for (auto& c : o.components())
        if (c->isActiveAndEnabled())
            if (auto* h = ComponentCast<UIDrawHook>(c.get())) hooks.push_back(h);
    if (hooks.empty()) return;
    UIDrawContext ctx;
    if (!PixelClip(b, ctx.clip) || b.alpha <= 0) return;
    auto* rt = o.GetComponent<RectTransform>();
    ctx.localToScreen = rt ? rt->LocalToScreen() : Affine2{};
    ctx.alpha = b.alpha;
    ctx.pixelScale = pixelScale;
    batch.Flush();  // what is below is drawn first
    for (UIDrawHook* h : hooks) h->DrawUI(ctx);
}

void DrawGraphic(Graphic& g, const Branch& b, float pixelScale, Batch& batch) {
    RectTransform* rt = g.rectTransform();
    if (!rt) return;
    float alpha = b.alpha * g.fade;
    if (alpha <= 0) return;
    std::optional<PixelRect> clip;
    if (!PixelClip(b, clip)) return;
    const std::vector<UIVertex>& mesh = g.mesh(pixelScale);
    if (mesh.empty()) return;
    Affine2 m = rt->LocalToScreen();
    UIRect r = rt->rect();
    Vec2 px{m.ApplyVector({r.width(), 0}).Length(), m.ApplyVector({0, r.height()}).Length()};
    Texture* tex = g.MainTexture(px);
    if (!tex && g.NeedsTexture()) return;
    Color t = g.tint;
    std::vector<Vertex>& out = batch.Begin(tex, clip);
    for (const UIVertex& v : mesh) {
        Vertex s;
        s.position = m.Apply(v.position);
        s.color = {Mul8(v.color.r, t.r), Mul8(v.color.g, t.g), Mul8(v.color.b, t.b), Mul8(v.color.a, t.a * alpha)};
        // The renderer rejects uvs outside 0..1.
        s.uv = {Clamp01(v.uv.x), Clamp01(v.uv.y)};
        out.push_back(s);
    }
}

}  // namespace

namespace {

// Syncs the elements below a root canvas, each with its parent's rectangle handed down
// (sizes never depend on positions, so syncing cannot change them on the way).
void SyncBelow(SceneObject& o, const UIRect& parentRect) {
    if (!o.activeSelf()) return;
    UIRect mine{};
    if (auto* rt = o.GetComponent<RectTransform>()) {
        rt->SyncWithin(parentRect);
        mine = rt->RectWithin(parentRect);
    }
    auto& scratch = KidsScratch();
    size_t slot = ScratchInUse()++;
    if (scratch.size() <= slot) scratch.resize(slot + 1);
    scratch[slot].assign(o.transform().children().begin(), o.transform().children().end());
    for (size_t i = 0; i < scratch[slot].size(); ++i) SyncBelow(*scratch[slot][i]->gameObject(), mine);
    --ScratchInUse();
}

}  // namespace

void SyncLayout(SceneObject& root) {
    if (!root.activeSelf()) return;
    // The root canvas places itself; its rectangle is the canvas's.
    if (auto* rt = root.GetComponent<RectTransform>()) rt->anchoredPosition();
    UIRect rootRect = RectTransform::RectOf(&root);
    auto& scratch = KidsScratch();
    size_t slot = ScratchInUse()++;
    if (scratch.size() <= slot) scratch.resize(slot + 1);
    scratch[slot].assign(root.transform().children().begin(), root.transform().children().end());
    for (size_t i = 0; i < scratch[slot].size(); ++i) SyncBelow(*scratch[slot][i]->gameObject(), rootRect);
    --ScratchInUse();
}

void DrawCanvas(Canvas& canvas) {
    SceneObject* root = canvas.gameObject();
    if (!root) return;
    float pixelScale = canvas.scaleFactor();
    Batch& batch = TheBatch();
    Walk(*root, {}, [&](SceneObject& o, const Branch& b) {
        if (Graphic* g = DrawnGraphic(o)) DrawGraphic(*g, b, pixelScale, batch);
        RunDrawHooks(o, b, pixelScale, batch);
    });
    batch.Flush();
}

void CollectHits(Canvas& canvas, Vec2 screen, std::vector<UIRaycastHit>& out) {
    SceneObject* root = canvas.gameObject();
    if (!root) return;
    Walk(*root, {}, [&](SceneObject& o, const Branch& b) {
        if (!b.blocksRaycasts) return;
        Graphic* g = DrawnGraphic(o);
        if (!g || !g->raycastTarget) return;
        if (b.clip && !(screen.x >= b.clip->x && screen.y >= b.clip->y && screen.x <= b.clip->x + b.clip->w &&
                        screen.y <= b.clip->y + b.clip->h))
            return;
        RectTransform* rt = g->rectTransform();
        if (rt && rt->ContainsScreenPoint(screen)) out.push_back({g, &o});
    });
}

std::optional<SDL_FRect> ClipOf(const SceneObject& o) {
    std::optional<SDL_FRect> clip;
    for (const Transform* t = &o.transform(); t; t = t->parent()) {
        const SceneObject& p = *t->gameObject();
        if (auto* m = p.GetComponent<RectMask2D>(); m && m->enabled())
            if (auto* rt = p.GetComponent<RectTransform>()) {
                SDL_FRect r = ScreenBounds(*rt);
                clip = clip ? Intersect(*clip, r) : r;
            }
    }
    return clip;
}

}  // namespace eng::ui
