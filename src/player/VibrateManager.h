// Vibrates the device (a gamepad's rumble) on hits, falls and drownings, if the user allows it.
#pragma once
#include "engine/core/Component.h"

class VibrateManager : public eng::Behaviour {
    ROLLIVAN_COMPONENT(VibrateManager)
public:
    static inline VibrateManager* vibrate = nullptr;

    void Start() override;
    void OnDestroy() override;
    // Once, only when the stored "vibrateOnOff" is 1.
    void DoVibrate();
};
