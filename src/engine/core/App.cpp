#include "engine/core/App.h"

#include <SDL.h>

#include "engine/core/Time.h"

namespace eng {

double FramePacer::FrameSeconds(bool headless) {
    if (headless) return 1.0 / 60.0;
    unsigned long long now = SDL_GetPerformanceCounter();
    double dt = last_ ? double(now - last_) / double(SDL_GetPerformanceFrequency()) : 1.0 / 60.0;
    last_ = now;
    frameStart_ = now;
    return dt;
}

void FramePacer::Pace(bool headless) {
    if (headless) return;
    int fps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
    double budget = 1.0 / fps;
    double spent = double(SDL_GetPerformanceCounter() - frameStart_) / double(SDL_GetPerformanceFrequency());
    if (spent < budget) SDL_Delay(Uint32((budget - spent) * 1000.0));
}

namespace app {
void UseHeadlessDrivers() {
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
}
}  // namespace app

}  // namespace eng
