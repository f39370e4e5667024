// Fixed steps of 0.1 for the slider on this object, for buttons bound in the scene; the
// slider keeps the value inside its range.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng { class Slider; }

class SliderManager : public eng::Behaviour {
    ROLLIVAN_COMPONENT(SliderManager)
public:
    static void Reflect(eng::FieldTable<SliderManager>&) {}
    void Start() override;
    bool InvokeMethod(const std::string& name) override;

    void AddValue();
    void SubtractValue();

private:
    eng::Ref<eng::Slider> slider;
};
