/*
 * Works out an element's rectangle from its parent's and reconciles anchoredPosition with the
 * Transform. Rectangles are found by climbing the parents until a root canvas, or an object with
 * neither component, ends the chain; matrices are multiplied up the same path. Reading the
 * position or a matrix syncs on demand, so these const methods may write to the Transform.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/core/SceneObject.h"

namespace eng {

ROLLIVAN_REGISTER(RectTransform)

void RectTransform::Reflect(FieldTable<RectTransform>& t) {
    t.FIELD(anchorMin)
        .FIELD(anchorMax)
        .FIELD(pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition_)
        .FIELD(sizeDelta);
}

namespace {
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

// A synced original hands over written_, so a copy placed elsewhere shows up as a moved Transform
// at its first sync. An unsynced original has no valid written_, so its current position is
// remembered for that comparison instead.
RectTransform::RectTransform(const RectTransform& o)
    : Component(o), anchorMin(o.anchorMin), anchorMax(o.anchorMax), pivot(o.pivot), sizeDelta(o.sizeDelta),
      anchoredPosition_(o.anchoredPosition_), written_(o.written_), synced_(o.synced_) {
    if (!o.synced_ && o.gameObject()) {
        checkPlacement_ = true;
        copiedFrom_ = o.gameObject()->transform().localPosition().xy();
    }
}

// A root canvas is centred on its origin: a size of 800 x 600 gives a minimum of (-400, -300).
// That test comes first, so a rect transform on the same object doesn't decide the result.
UIRect RectTransform::RectOf(const SceneObject* o) {
    if (!o) return {};
    if (auto* c = o->GetComponent<Canvas>(); c && c->isRootCanvas()) {
        Vec2 s = c->size();
        return {s * -0.5f, s};
    }
    if (auto* rt = o->GetComponent<RectTransform>()) return rt->rect();
    return {};
}

// Syncs first, because the Transform may still hold a position from before the parent was resized
// or the anchors changed.
Affine2 RectTransform::LocalMatrix(const SceneObject* o) {
    if (auto* rt = o->GetComponent<RectTransform>()) rt->Sync();
    const Transform& t = o->transform();
    Vec3 s = t.localScale();
    return Affine2::TRS(t.localPosition().xy(), t.localRotation(), {s.x, s.y});
}

Vec2 RectTransform::AnchorReference() const {
    const Transform* parent = gameObject() ? gameObject()->transform().parent() : nullptr;
    UIRect pr = parent ? RectOf(parent->gameObject()) : UIRect{};
    return pr.At(anchorMin + Mul(anchorMax - anchorMin, pivot));
}

void RectTransform::Sync() const {
    if (!gameObject()) return;
    // A root canvas places its own Transform (Canvas::SyncTransform).
    if (auto* c = GetComponent<Canvas>(); c && c->isRootCanvas()) return;
    const Transform* parent = gameObject()->transform().parent();
    SyncWithin(parent ? RectOf(parent->gameObject()) : UIRect{});
}

// The order matters: an outside move is taken into anchoredPosition_ before the wanted position is
// written, or it would be overwritten. If the parent grows from 800 to 1000 wide, a left-anchored
// child at offset 10 has its reference go from -400 to -500, so its x goes from -390 to -490.
void RectTransform::SyncWithin(const UIRect& parentRect) const {
    if (!gameObject()) return;
    Transform& t = const_cast<Transform&>(gameObject()->transform());
    Vec3 lp = t.localPosition();
    Vec2 ref = parentRect.At(anchorMin + Mul(anchorMax - anchorMin, pivot));
    // Someone moved the Transform since we last wrote it (or placed this copy somewhere
    // else than its template sat): that move wins.
    if (synced_ && lp.xy() != written_) anchoredPosition_ = lp.xy() - ref;
    if (!synced_ && checkPlacement_ && lp.xy() != copiedFrom_) anchoredPosition_ = lp.xy() - ref;
    checkPlacement_ = false;
    Vec2 want = anchoredPosition_ + ref;
    if (lp.xy() != want) t.setLocalPosition({want, lp.z});
    written_ = want;
    synced_ = true;
}

Vec2 RectTransform::anchoredPosition() const {
    Sync();
    return anchoredPosition_;
}

// With both flags cleared, the second Sync skips the checks for an outside move and writes p to
// the Transform, rather than deriving the field from the old position.
void RectTransform::setAnchoredPosition(Vec2 p) {
    Sync();
    anchoredPosition_ = p;
    synced_ = false;  // the field is the truth for the next sync
    checkPlacement_ = false;
    Sync();
}

UIRect RectTransform::rect() const {
    if (auto* c = GetComponent<Canvas>(); c && c->isRootCanvas()) return RectOf(gameObject());
    const Transform* parent = gameObject() ? gameObject()->transform().parent() : nullptr;
    return RectWithin(parent ? RectOf(parent->gameObject()) : UIRect{});
}

UIRect RectTransform::RectWithin(const UIRect& parentRect) const {
    Vec2 s = Mul(parentRect.size, anchorMax - anchorMin) + sizeDelta;
    return {Mul(s, pivot) * -1.0f, s};
}

// Solves RectWithin for sizeDelta: a width of 780 under an 800 wide parent needs -20 when
// stretched from 0 to 1, but 780 when both anchors coincide.
void RectTransform::setWidth(float w) {
    const Transform* parent = gameObject() ? gameObject()->transform().parent() : nullptr;
    float pw = parent ? RectOf(parent->gameObject()).size.x : 0;
    Sync();
    sizeDelta.x = w - pw * (anchorMax.x - anchorMin.x);
}

void RectTransform::setHeight(float h) {
    const Transform* parent = gameObject() ? gameObject()->transform().parent() : nullptr;
    float ph = parent ? RectOf(parent->gameObject()).size.y : 0;
    Sync();
    sizeDelta.y = h - ph * (anchorMax.y - anchorMin.y);
}

Canvas* RectTransform::canvas() const { return Canvas::RootOf(gameObject()); }

// Each parent's matrix goes on the left, so the child's applies first. The walk stops before the
// root canvas's own Transform, which belongs to the step from canvas to screen.
Affine2 RectTransform::LocalToCanvas() const {
    Affine2 m;
    for (const SceneObject* o = gameObject(); o;) {
        if (auto* c = o->GetComponent<Canvas>(); c && c->isRootCanvas()) break;
        m = LocalMatrix(o) * m;
        const Transform* p = o->transform().parent();
        o = p ? p->gameObject() : nullptr;
    }
    return m;
}

Affine2 RectTransform::LocalToScreen() const {
    Canvas* c = canvas();
    return c ? c->CanvasToScreen() * LocalToCanvas() : LocalToCanvas();
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    Affine2 m = LocalToScreen();
    // A collapsed element has no inverse matrix, so it is rejected before the division.
    if (std::fabs(m.Determinant()) < 1e-9f) return false;
    return rect().Contains(m.Inverse().Apply(screen));
}

void RectTransform::GetScreenCorners(Vec2 out[4]) const {
    UIRect r = rect();
    Affine2 m = LocalToScreen();
    out[0] = m.Apply(r.min);
    out[1] = m.Apply({r.min.x, r.max().y});
    out[2] = m.Apply(r.max());
    out[3] = m.Apply({r.max().x, r.min.y});
}

}  // namespace eng
