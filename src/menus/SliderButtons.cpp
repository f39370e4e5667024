/*
 * Looks up the slider on its own object at every press, moves its value by `step`, and clamps the
 * result before handing it to setValue.
 */
#include "menus/SliderButtons.h"

#include "engine/core/BoundMethods.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Slider.h"

ROLLIVAN_REGISTER(SliderButtons)

void SliderButtons::Reflect(eng::FieldTable<SliderButtons>& t) { t.FIELD(step); }

bool SliderButtons::InvokeMethod(const std::string& name) {
    static constexpr eng::BoundMethod<SliderButtons> kBound[] = {
        {"Increase", &SliderButtons::Increase},
        {"Decrease", &SliderButtons::Decrease},
    };
    return eng::CallBound(*this, kBound, name);
}

void SliderButtons::Increase() {
    auto* slider = GetComponent<eng::Slider>();
    if (!slider) return;
    float v = slider->value + step;
    // With a step of 0.1 and a maximum of 1, a press at 0.95 gives 1.05 and sets 1.
    slider->setValue(v > slider->maxValue ? slider->maxValue : v);
}

void SliderButtons::Decrease() {
    auto* slider = GetComponent<eng::Slider>();
    if (!slider) return;
    float v = slider->value - step;
    slider->setValue(v < slider->minValue ? slider->minValue : v);
}
