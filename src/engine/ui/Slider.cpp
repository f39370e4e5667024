/*
 * Turns pointer positions and code writes into a clamped value, and lays out the fill and handle
 * from it. Presses and drags pass through SetFromPointer to setValue, which clamps, moves the
 * visuals and then notifies. The late update catches direct writes by comparing value with
 * notified_, the last value listeners were told of or that was set silently.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/ui/Image.h"
#include "engine/core/SceneObject.h"

namespace eng {

ROLLIVAN_REGISTER(Slider)

void Slider::Reflect(FieldTable<Slider>& t) {
    ReflectSelectable(t);
    t.FIELD(fillRect)
        .FIELD(handleRect)
        .FIELD(direction)
        .FIELD(minValue)
        .FIELD(maxValue)
        .FIELD(wholeNumbers)
        .FIELD(value);
    ReflectEvent(t, "onValueChanged", &Slider::onValueChanged);
}

// Accepts minValue above maxValue by sorting the two first. NaN becomes the lower bound, as
// clamping alone would not reliably remove it.
float Slider::Clamped(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (std::isnan(v)) v = lo;
    v = Clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
    float span = maxValue - minValue;
    if (std::fabs(span) < 1e-9f) return 0;
    // The signed span keeps a swapped range working: from 10 to 0, value 4 gives (4 - 10) / -10 =
    // 0.6.
    return Clamp01((Clamped(value) - minValue) / span);
}

void Slider::SetValueWithoutNotify(float v) {
    value = notified_ = Clamped(v);
    UpdateVisuals();
}

void Slider::setValue(float v) {
    value = Clamped(v);
    UpdateVisuals();
    // Compared with notified_, not the previous value, so that a direct write passed on by
    // LateUpdate still notifies.
    if (value == notified_) return;
    // Stored before the call, so a handler that sets the same value again does not notify a second
    // time.
    notified_ = value;
    onValueChanged.InvokeFrom("slider '" + (gameObject() ? gameObject()->name : std::string("?")) + "'", value);
}

void Slider::Awake() {
    Selectable::Awake();
    // The scene's own value is where the slider starts; it is not a change.
    SetValueWithoutNotify(value);
    started_ = true;
}

void Slider::LateUpdate() {
    // Code that wrote `value` directly gets its change notified here.
    if (started_ && value != notified_) setValue(value);
    else UpdateVisuals();
    ApplyLook();
}

namespace {
bool Horizontal(SliderDirection d) { return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft; }
bool Reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }
float& Axis(Vec2& v, bool horizontal) { return horizontal ? v.x : v.y; }
}  // namespace

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    bool h = Horizontal(direction), rev = Reversed(direction);
    if (RectTransform* fill = fillRect.get()) {
        auto* img = fill->GetComponent<Image>();
        if (img && img->imageType == ImageType::Filled) {
            // A filled image shows the value as its fill over the whole area.
            img->fillAmount = n;
            Axis(fill->anchorMin, h) = 0;
            Axis(fill->anchorMax, h) = 1;
        } else {
            // Reversed directions grow from the far end: at n = 0.25 the fill spans 0.75 to 1.
            Axis(fill->anchorMin, h) = rev ? 1 - n : 0;
            Axis(fill->anchorMax, h) = rev ? 1 : n;
        }
    }
    if (RectTransform* handle = handleRect.get()) {
        Axis(handle->anchorMin, h) = rev ? 1 - n : n;
        Axis(handle->anchorMax, h) = rev ? 1 - n : n;
    }
}

void Slider::SetFromPointer(Vec2 screen) {
    RectTransform* area = nullptr;
    // The handle's parent is preferred, since the handle's anchors are fractions of that
    // rectangle. The slider's own rectangle is the fallback.
    RectTransform* guide = handleRect ? handleRect.get() : fillRect.get();
    if (guide && guide->gameObject()->transform().parent())
        area = guide->gameObject()->transform().parent()->gameObject()->GetComponent<RectTransform>();
    if (!area) area = GetComponent<RectTransform>();
    if (!area) return;
    UIRect r = area->rect();
    Vec2 local = area->ScreenToLocal(screen);
    bool h = Horizontal(direction);
    float len = h ? r.width() : r.height();
    if (len <= 0) return;
    float n = Clamp01(((h ? local.x - r.min.x : local.y - r.min.y)) / len);
    if (Reversed(direction)) n = 1 - n;
    setNormalizedValue(n);
}

void Slider::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

}  // namespace eng
