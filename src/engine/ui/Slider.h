// A value between minValue and maxValue shown as a fill and a handle, set by pressing
// and dragging along it. The fill rect's anchors span from the start to the value; the
// handle's anchors sit at the value. setValue clamps (and rounds with wholeNumbers) and
// runs onValueChanged when the value changes; a direct write of `value` is clamped and
// notified at the next late update. SetValueWithoutNotify never notifies.
#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

namespace eng {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
    ROLLIVAN_COMPONENT(Slider)
public:
    static void Reflect(FieldTable<Slider>& t);

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    float value = 0;
    UIEvent<float> onValueChanged;

    void setValue(float v);
    void SetValueWithoutNotify(float v);
    // 0..1 along the range (0 when the range is empty).
    float normalizedValue() const;
    void setNormalizedValue(float n) { setValue(Lerp(minValue, maxValue, n)); }

    unsigned pointerEvents() const override { return Down | Up | Click | Drag; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnBeginDrag(const PointerEvent& e) override {}
    void OnDrag(const PointerEvent& e) override;

    void Awake() override;
    void LateUpdate() override;
    // Moves the fill and handle to the value now.
    void UpdateVisuals();

private:
    float Clamped(float v) const;
    void SetFromPointer(Vec2 screen);
    float notified_ = 0;
    bool started_ = false;
};

}  // namespace eng

ROLLIVAN_ENUM_NAMES(eng::SliderDirection, "LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom")
