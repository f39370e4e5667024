#include "core/AppSystems.h"

#include <SDL.h>

#include <cstdio>

#include "engine/Engine.h"
#include "engine/Time.h"

double GameWindow::FrameSeconds(bool headless) {
    // Headless runs use a fixed 1/60 s so every replay is frame-exact.
    if (headless) return 1.0 / 60.0;
    unsigned long long now = SDL_GetPerformanceCounter();
    double dt = last_ ? double(now - last_) / double(SDL_GetPerformanceFrequency()) : 1.0 / 60.0;
    last_ = now;
    frameStart_ = now;
    return dt;
}

void GameWindow::Pace(bool headless) {
    if (headless) return;
    int fps = eng::Time::targetFrameRate() > 0 ? eng::Time::targetFrameRate() : 60;
    double budget = 1.0 / fps;
    double spent = double(SDL_GetPerformanceCounter() - frameStart_) / double(SDL_GetPerformanceFrequency());
    if (spent < budget) SDL_Delay(Uint32((budget - spent) * 1000.0));
}

bool InstallSystems(bool headless, int width, int height, bool fullscreen, GameWindow& window) {
    if (headless) {
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    return true;
}

void ShutdownSystems() {}

bool LoadInputScript(const std::string& path) {
    std::fprintf(stderr, "rollivan: input scripts are not available in this build: %s\n", path.c_str());
    return false;
}

bool TakeScreenshot(const std::string& path) {
    std::fprintf(stderr, "rollivan: screenshots are not available in this build: %s\n", path.c_str());
    return true;
}

int ListReminders() {
    std::fprintf(stderr, "rollivan: no reminders recorded\n");
    return 0;
}
