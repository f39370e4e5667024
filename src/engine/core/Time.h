// Game clocks. The frame loop advances them; everything else only reads them.
#pragma once
#include <cstdint>

namespace eng {

class Time {
public:
    // Scaled seconds of this frame; inside a physics step it is the fixed step.
    static float deltaTime() { return s_inFixedStep ? fixedDeltaTime() : s_deltaTime; }
    static float unscaledDeltaTime() { return s_unscaledDeltaTime; }
    static float fixedDeltaTime() { return s_fixedDeltaTime; }
    // Scaled game time since start, kept as a double so sums of steps never drift.
    static double time() { return s_inFixedStep ? s_fixedTime : s_time; }
    static double unscaledTime() { return s_unscaledTime; }
    static double realtimeSinceStartup() { return s_realtime; }
    static int64_t frameCount() { return s_frameCount; }
    static float timeScale() { return s_timeScale; }
    static void setTimeScale(float s) { s_timeScale = s < 0 ? 0 : s; }
    static int targetFrameRate() { return s_targetFrameRate; }
    static void setTargetFrameRate(int fps) { s_targetFrameRate = fps; }
    static bool inFixedStep() { return s_inFixedStep; }
    // The frame's scaled clock, even inside a physics step (timed routines count on it).
    static double frameTime() { return s_time; }
    // How far the frame's clock has gone past the last physics step, in steps (0..1):
    // bodies are drawn this far between their last two steps.
    static float fixedStepFraction();

    // Frame loop side: starts a frame of the given real duration.
    static void BeginFrame(double unscaledSeconds, double realtimeNow);
    static void BeginFixedStep();
    static void EndFixedStep();
    // Whole-number physics steps still owed to scaled time.
    static int TakeFixedSteps(int maxSteps = 8);
    static void Reset();

private:
    static inline float s_deltaTime = 0, s_unscaledDeltaTime = 0, s_fixedDeltaTime = 0.02f;
    static inline double s_time = 0, s_unscaledTime = 0, s_realtime = 0, s_fixedTime = 0, s_fixedAccum = 0;
    static inline int64_t s_frameCount = 0;
    static inline float s_timeScale = 1;
    static inline int s_targetFrameRate = -1;
    static inline bool s_inFixedStep = false;
};

}  // namespace eng
