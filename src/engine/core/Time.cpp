#include "engine/core/Time.h"

namespace eng {

void Time::BeginFrame(double unscaledSeconds, double realtimeNow) {
    // A long stall (debugger, window drag) must not make physics catch up for seconds.
    if (unscaledSeconds > 1.0 / 3.0) unscaledSeconds = 1.0 / 3.0;
    s_unscaledDeltaTime = float(unscaledSeconds);
    s_deltaTime = float(unscaledSeconds * s_timeScale);
    s_unscaledTime += unscaledSeconds;
    s_time += unscaledSeconds * s_timeScale;
    s_fixedAccum += unscaledSeconds * s_timeScale;
    s_realtime = realtimeNow;
    ++s_frameCount;
}

int Time::TakeFixedSteps(int maxSteps) {
    int steps = 0;
    // The small epsilon keeps 3 frames of 1/60 s equal to 2.5 steps, not 2.4999.
    while (s_fixedAccum + 1e-9 >= s_fixedDeltaTime && steps < maxSteps) {
        s_fixedAccum -= s_fixedDeltaTime;
        ++steps;
    }
    if (steps == maxSteps && s_fixedAccum > s_fixedDeltaTime) s_fixedAccum = 0;
    return steps;
}

float Time::fixedStepFraction() {
    if (s_fixedDeltaTime <= 0) return 1;
    double k = s_fixedAccum / s_fixedDeltaTime;
    return float(k < 0 ? 0 : k > 1 ? 1 : k);
}

void Time::BeginFixedStep() {
    s_inFixedStep = true;
    s_fixedTime += s_fixedDeltaTime;
}

void Time::EndFixedStep() { s_inFixedStep = false; }

void Time::Reset() {
    s_deltaTime = s_unscaledDeltaTime = 0;
    s_time = s_unscaledTime = s_realtime = s_fixedTime = s_fixedAccum = 0;
    s_frameCount = 0;
    s_timeScale = 1;
    s_inFixedStep = false;
}

}  // namespace eng
