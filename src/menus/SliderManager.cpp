/*
 * Changes a slider by a constant step; Start looks the slider up once, and presses do nothing
 * while there is none.
 */
#include "menus/SliderManager.h"

#include "engine/core/BoundMethods.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Slider.h"

ROLLIVAN_REGISTER(SliderManager)

namespace {
constexpr float kStep = 0.1f;
}

void SliderManager::Start() { slider = GetComponent<eng::Slider>(); }

bool SliderManager::InvokeMethod(const std::string& name) {
    static constexpr eng::BoundMethod<SliderManager> kBound[] = {
        {"AddValue", &SliderManager::AddValue},
        {"SubtractValue", &SliderManager::SubtractValue},
    };
    return eng::CallBound(*this, kBound, name);
}

void SliderManager::AddValue() {
    // The sum goes in unclamped: 0.95 asks for 1.05 and the slider applies its own limit.
    if (slider) slider->setValue(slider->value + kStep);
}

void SliderManager::SubtractValue() {
    if (slider) slider->setValue(slider->value - kStep);
}
