#include "engine/core/App.h"

#include <SDL.h>

#include <chrono>
#include <thread>

#include "engine/core/Time.h"

namespace eng {

namespace {

class SteadyClock : public FrameClock {
public:
    double Now() override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }
    // The thread sleeps to the absolute time: no millisecond rounding, no drift.
    void SleepUntil(double seconds) override {
        auto at = start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                               std::chrono::duration<double>(seconds));
        std::this_thread::sleep_until(at);
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace

FrameClock& FrameClock::System() {
    static SteadyClock clock;
    return clock;
}

double FramePacer::Period() const {
    int fps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
    return 1.0 / fps;
}

double FramePacer::FrameSeconds(bool headless) {
    if (headless) return 1.0 / 60.0;
    double now = clock_->Now(), period = Period();
    if (!started_) {
        started_ = true;
        due_ = frameStart_ = now;
        return period;
    }
    double seconds = period;
    if (now - due_ > period) {
        // Behind by more than a frame: the time really gone by counts, and a new schedule starts.
        seconds = now - frameStart_;
        due_ = now;
    }
    frameStart_ = now;
    return seconds;
}

void FramePacer::Pace(bool headless) {
    if (headless || !started_) return;
    due_ += Period();
    clock_->SleepUntil(due_);
}

namespace app {
void UseHeadlessDrivers() {
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
}
}  // namespace app

}  // namespace eng
