// Hides its object when its animation reaches the last frame (the clip's event calls it).
#pragma once
#include "engine/core/Component.h"

class AnimExit : public eng::Behaviour {
    ROLLIVAN_COMPONENT(AnimExit)
public:
    void OnAnimEnd();
    bool InvokeMethod(const std::string& name) override;
};
