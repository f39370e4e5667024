// The step buttons beside a volume slider: each press moves the slider on this object by
// `step`, stopping at its ends. The slider's own handler then runs (the new volume is
// heard and stored).
#pragma once
#include "engine/core/Component.h"

class SliderButtons : public eng::Behaviour {
    ROLLIVAN_COMPONENT(SliderButtons)
public:
    float step = 0.1f;

    static void Reflect(eng::FieldTable<SliderButtons>& t);
    bool InvokeMethod(const std::string& name) override;

    void Increase();
    void Decrease();
};
