/*
 * Fits a canvas to the screen by deriving one scale factor from the screen size and a reference
 * resolution. size and CanvasToScreen build on that factor, and SyncTransform writes it into the
 * transform of a root canvas; nested canvases are left alone. Enabling a canvas adds it to the
 * UISystem, and disabling or destroying removes it.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/UISystem.h"

namespace eng {

ROLLIVAN_REGISTER(Canvas)

void Canvas::Reflect(FieldTable<Canvas>& t) {
    t.FIELD(referenceResolution)
        .FIELD(matchWidthOrHeight)
        .FIELD(sortingOrder);
}

float Canvas::scaleFactor() const {
    Vec2 screen = UISystem::Get().screenSize();
    // The layout asks for this at every element of every frame: the last answer is kept.
    if (screen == scaleFor_.screen && referenceResolution == scaleFor_.reference && matchWidthOrHeight == scaleFor_.match)
        return scaleFor_.factor;
    // A reference side of zero or less falls back to its default, which keeps the divisions below
    // valid.
    float rw = referenceResolution.x > 0 ? referenceResolution.x : 1920;
    float rh = referenceResolution.y > 0 ? referenceResolution.y : 1080;
    // Blending on a log scale keeps 2x wider and 2x taller symmetric around the reference.
    float lw = std::log2(screen.x / rw), lh = std::log2(screen.y / rh);
    // With a 1920x1080 reference and a 3840x1080 screen the logs are 1 and 0, so a match of 0.5
    // gives 2^0.5, about 1.41.
    float factor = std::exp2(Lerp(lw, lh, Clamp01(matchWidthOrHeight)));
    scaleFor_ = {screen, referenceResolution, matchWidthOrHeight, factor};
    return factor;
}

Vec2 Canvas::size() const {
    Vec2 screen = UISystem::Get().screenSize();
    float s = scaleFactor();
    return {screen.x / s, screen.y / s};
}

Affine2 Canvas::CanvasToScreen() const {
    Vec2 screen = UISystem::Get().screenSize();
    float s = scaleFactor();
    // The canvas origin is its centre with y up, while screen y runs down, hence the negative
    // scale and the half-screen offset.
    return {s, 0, 0, -s, screen.x * 0.5f, screen.y * 0.5f};
}

bool Canvas::isRootCanvas() const {
    const Transform* p = gameObject() ? gameObject()->transform().parent() : nullptr;
    for (; p; p = p->parent())
        if (p->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::RootOf(const SceneObject* o) {
    Canvas* found = nullptr;
    // Does not stop at the first canvas found, so the topmost one wins; the object's own canvas
    // counts too.
    for (const Transform* t = o ? &o->transform() : nullptr; t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) found = c;
    return found;
}

void Canvas::SyncTransform() {
    if (!gameObject() || !isRootCanvas()) return;
    Transform& t = gameObject()->transform();
    Vec2 screen = UISystem::Get().screenSize();
    float s = scaleFactor();
    if (!t.parent()) {
        Vec3 want{screen.x * 0.5f, screen.y * 0.5f, t.localPosition().z};
        if (t.localPosition() != want) t.setLocalPosition(want);
        if (t.localScale() != Vec3{s, s, 1}) t.setLocalScale({s, s, 1});
        if (t.localRotation() != 0) t.setLocalRotation(0);
        return;
    }
    // Below a plain object (a manager that survives loads): the same placement in world terms.
    Vec3 world = t.position();
    if (world.x != screen.x * 0.5f || world.y != screen.y * 0.5f) t.setPosition(Vec3{screen.x * 0.5f, screen.y * 0.5f, world.z});
    if (t.rotation() != 0) t.setRotation(0);
    // The local scale has to cancel the parent's: factor 2 under a parent scaled 0.5 needs 4. A
    // parent scale of zero cannot be cancelled, so the scale is then left as it is.
    Vec3 ps = t.parent()->lossyScale();
    if (ps.x != 0 && ps.y != 0) {
        Vec3 want{s / ps.x, s / ps.y, t.localScale().z};
        if (t.localScale() != want) t.setLocalScale(want);
    }
}

void Canvas::OnEnable() {
    static unsigned serial = 0;
    // Every enable takes a new, higher number, so a canvas that is turned off and on again does
    // not keep its old one.
    serial_ = ++serial;
    UISystem::Get().AddCanvas(this);
    SyncTransform();
}

void Canvas::OnDisable() { UISystem::Get().RemoveCanvas(this); }
void Canvas::OnDestroy() { UISystem::Get().RemoveCanvas(this); }

}  // namespace eng
