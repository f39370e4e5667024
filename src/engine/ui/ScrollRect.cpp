/*
 * Scrolls by changing the content's anchoredPosition, from pointer events, from the normalized
 * setters and from LateUpdate, which adds the glide, the spring and the change event. Three spaces
 * are involved: bounds and overshoot are in the viewport's, pointer movement is in screen pixels,
 * and MoveContent and velocity_ use the units of the content's parent. A viewport distance
 * therefore passes through the screen before it moves the content.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace eng {

ROLLIVAN_REGISTER(ScrollRect)

void ScrollRect::Reflect(FieldTable<ScrollRect>& t) {
    t.FIELD(content)
        .FIELD(viewport)
        .FIELD(horizontal)
        .FIELD(vertical)
        .FIELD(movementType)
        .FIELD(elasticity)
        .FIELD(inertia)
        .FIELD(decelerationRate)
        .FIELD(scrollSensitivity);
    ReflectEvent(t, "onValueChanged", &ScrollRect::onValueChanged);
}

namespace {

// Goes through screen space, so the two elements need no common parent. The result is the
// axis-aligned box around the four corners, which is larger than the element itself when it is
// rotated relative to `space`.
UIRect BoundsIn(const RectTransform& of, const RectTransform& space) {
    Vec2 c[4];
    of.GetScreenCorners(c);
    Affine2 toSpace = space.LocalToScreen().Inverse();
    Vec2 lo = toSpace.Apply(c[0]), hi = lo;
    for (auto& p : c) {
        Vec2 q = toSpace.Apply(p);
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
    }
    return {lo, hi - lo};
}

// How far a drag may pull past an edge: less and less the further it goes.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result approaches viewSize but never reaches it. A pull of 100 in a view of 400 gives (1
    // - 1 / 1.1375) * 400, about 48.
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * Sign(over);
}

}  // namespace

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.get()) return v;
    return GetComponent<RectTransform>();
}

UIRect ScrollRect::ViewBounds() const {
    RectTransform* v = View();
    return v ? v->rect() : UIRect{};
}

UIRect ScrollRect::ContentBounds() const {
    RectTransform* c = content.get();
    RectTransform* v = View();
    if (!c || !v) return {};
    return BoundsIn(*c, *v);
}

// The result is the signed move that closes the gap, in viewport units, and zero when the content
// is in range or movement is unrestricted.
Vec2 ScrollRect::Overshoot(Vec2 extraShift) const {
    if (movementType == ScrollMovement::Unrestricted || !content) return {};
    UIRect view = ViewBounds(), cb = ContentBounds();
    cb.min += extraShift;
    Vec2 pivot = content->pivot;
    Vec2 offset;
    auto axis = [&](float cMin, float cSize, float vMin, float vSize, float piv, bool on) -> float {
        if (!on) return 0;
        // Content smaller than the view stays put where its pivot says.
        if (cSize < vSize) {
            // Widens small content to the view's size about its pivot, so one position counts as
            // in range. In a view from -200 to 200, content 100 wide at -150 with pivot 0 gets an
            // offset of -50, which puts it at the left edge.
            cMin -= (vSize - cSize) * piv;
            cSize = vSize;
        }
        // The content is now at least as large as the view, so a gap can open at one end only.
        if (cMin > vMin) return vMin - cMin;
        if (cMin + cSize < vMin + vSize) return vMin + vSize - (cMin + cSize);
        return 0;
    };
    offset.x = axis(cb.min.x, cb.size.x, view.min.x, view.size.x, pivot.x, horizontal);
    offset.y = axis(cb.min.y, cb.size.y, view.min.y, view.size.y, pivot.y, vertical);
    return offset;
}

Vec2 ScrollRect::ScreenDeltaToParent(Vec2 screenDelta) const {
    RectTransform* c = content.get();
    if (!c) return {};
    // Taking the content's own local matrix off its screen matrix leaves its parent's, the space
    // anchoredPosition is measured in.
    Affine2 parentToScreen = c->LocalToScreen() * RectTransform::LocalMatrix(c->gameObject()).Inverse();
    return parentToScreen.Inverse().ApplyVector(screenDelta);
}

void ScrollRect::MoveContent(Vec2 delta) {
    if (RectTransform* c = content.get()) c->setAnchoredPosition(c->anchoredPosition() + delta);
}

// Not clamped, so content stretched past an edge reads below 0 or above 1. A view at -200 of size
// 400 over content at -500 of size 1000 hides 600 and reads 300 / 600 = 0.5.
Vec2 ScrollRect::normalizedPosition() const {
    UIRect view = ViewBounds(), cb = ContentBounds();
    auto axis = [](float cMin, float cSize, float vMin, float vSize) {
        float hidden = cSize - vSize;
        // Nothing to scroll on this axis: read 0 rather than divide by zero.
        if (hidden <= 1e-4f) return 0.0f;
        return (vMin - cMin) / hidden;
    };
    return {axis(cb.min.x, cb.size.x, view.min.x, view.size.x), axis(cb.min.y, cb.size.y, view.min.y, view.size.y)};
}

void ScrollRect::setNormalizedPosition(Vec2 n) {
    setHorizontalNormalizedPosition(n.x);
    setVerticalNormalizedPosition(n.y);
}

// Inverts normalizedPosition: with that view and content, x = 0.5 wants the content's left edge at
// -200 - 300 = -500. It neither clamps x nor stops a glide, and it works even when `horizontal` is
// off.
void ScrollRect::setHorizontalNormalizedPosition(float x) {
    RectTransform* v = View();
    UIRect view = ViewBounds(), cb = ContentBounds();
    float hidden = cb.size.x - view.size.x;
    if (!v || hidden <= 1e-4f) return;
    float want = view.min.x - x * hidden;
    Vec2 screen = v->LocalToScreen().ApplyVector({want - cb.min.x, 0});
    MoveContent(ScreenDeltaToParent(screen));
}

void ScrollRect::setVerticalNormalizedPosition(float y) {
    RectTransform* v = View();
    UIRect view = ViewBounds(), cb = ContentBounds();
    float hidden = cb.size.y - view.size.y;
    if (!v || hidden <= 1e-4f) return;
    float want = view.min.y - y * hidden;
    Vec2 screen = v->LocalToScreen().ApplyVector({0, want - cb.min.y});
    MoveContent(ScreenDeltaToParent(screen));
}

void ScrollRect::OnBeginDrag(const PointerEvent& e) {
    dragging_ = true;
    velocity_ = {};
    if (!content) return;
    lastPosition_ = contentStart_ = content->anchoredPosition();
    // Measured from the press, not from where the drag was recognised, so the first OnDrag also
    // covers the distance moved before that.
    pointerStart_ = e.pressPosition;
}

void ScrollRect::OnDrag(const PointerEvent& e) {
    RectTransform* c = content.get();
    RectTransform* v = View();
    if (!dragging_ || !c || !v) return;
    // The content follows the finger from where it went down; the stretch past an edge
    // is worked out on that whole pull, so it grows smoothly however the moves arrive.
    Vec2 d = ScreenDeltaToParent(e.position - pointerStart_);
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    // Placed from the drag's start each time, so the correction made below on the previous move
    // doesn't build up.
    c->setAnchoredPosition(contentStart_ + d);
    if (movementType == ScrollMovement::Unrestricted) return;
    // Back inside the range, then (elastic) let it hang out by a rubber-band amount.
    Vec2 o = Overshoot();
    if (o == Vec2{}) return;
    Vec2 back = ScreenDeltaToParent(v->LocalToScreen().ApplyVector(o));
    if (movementType == ScrollMovement::Elastic) {
        UIRect view = ViewBounds();
        Vec2 past = -back;
        // `past` is how far the content hangs out. At 100 past the edge of a 400 view, back is
        // -100 + 48 = -52, which leaves 48 showing.
        back += Vec2{RubberDelta(past.x, view.size.x), RubberDelta(past.y, view.size.y)};
    }
    MoveContent(back);
}

void ScrollRect::OnEndDrag(const PointerEvent&) { dragging_ = false; }

void ScrollRect::OnScroll(const PointerEvent& e) {
    RectTransform* v = View();
    if (!content || !v) return;
    // One wheel step moves 40 reference pixels; wheel up shows what is above.
    float amount = -e.scrollDelta * 40.0f * scrollSensitivity;
    // The wheel drives the vertical axis when it is enabled, and the horizontal one only
    // otherwise. Y points up, so a wheel step up lowers the content.
    Vec2 d = vertical ? Vec2{0, amount} : Vec2{-amount, 0};
    if (!horizontal) d.x = 0;
    MoveContent(d);
    if (movementType != ScrollMovement::Unrestricted) {
        // The wheel gets no rubber band: even Elastic content is put straight back at the edge.
        Vec2 o = Overshoot();
        MoveContent(ScreenDeltaToParent(v->LocalToScreen().ApplyVector(o)));
    }
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    RectTransform* v = View();
    if (!c || !v) return;
    float dt = Time::unscaledDeltaTime();
    Vec2 pos = c->anchoredPosition();
    if (dragging_) {
        if (inertia && dt > 0) {
            // Measures the content's real movement since the last late update and blends it in, so
            // one uneven frame doesn't set the release speed. A 0.02 s frame counts for 20%, one
            // of 0.1 s or more fully.
            Vec2 now = (pos - lastPosition_) / dt;
            velocity_ = Vec2::Lerp(velocity_, now, std::min(1.0f, dt * 10));
        }
    } else if (dt > 0) {
        Vec2 o = ScreenDeltaToParent(v->LocalToScreen().ApplyVector(Overshoot()));
        Vec2 move;
        for (int axis = 0; axis < 2; ++axis) {
            float& vel = axis == 0 ? velocity_.x : velocity_.y;
            float off = axis == 0 ? o.x : o.y;
            float& m = axis == 0 ? move.x : move.y;
            if (movementType == ScrollMovement::Elastic && std::fabs(off) > 1e-3f) {
                // Spring back to the edge.
                float k = 1 - std::exp(-dt / std::max(0.01f, elasticity * 0.5f));
                m = off * k;
                vel = 0;
            } else if (inertia) {
                // decelerationRate is the share of speed left after one second: 0.135 keeps 13.5%,
                // however many frames that takes. Below 1 unit per second the glide ends.
                vel *= std::pow(decelerationRate, dt);
                if (std::fabs(vel) < 1) vel = 0;
                m = vel * dt;
            } else {
                vel = 0;
            }
        }
        if (!horizontal) move.x = velocity_.x = 0;
        if (!vertical) move.y = velocity_.y = 0;
        if (move != Vec2{}) MoveContent(move);
        if (movementType == ScrollMovement::Clamped) {
            // Checked after the glide has moved the content, so an axis that ran past its edge is
            // put back and loses its speed in the same frame.
            Vec2 back = ScreenDeltaToParent(v->LocalToScreen().ApplyVector(Overshoot()));
            if (back.x != 0) velocity_.x = 0;
            if (back.y != 0) velocity_.y = 0;
            if (back != Vec2{}) MoveContent(back);
        }
    }
    // Taken after all corrections, so that the next drag sample measures only later movement.
    lastPosition_ = c->anchoredPosition();
    Vec2 n = normalizedPosition();
    if (n != previousNormalized_) {
        // The starting value (-1, -1) marks that nothing has been measured yet, so the initial
        // position is stored without raising the event. Later changes are reported here whatever
        // moved the content, at most once per update.
        bool first = previousNormalized_ == Vec2{-1, -1};
        previousNormalized_ = n;
        if (!first) onValueChanged.InvokeFrom("scroll view '" + gameObject()->name + "'", n);
    }
}

}  // namespace eng
