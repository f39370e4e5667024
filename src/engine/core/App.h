// The platform under a game's frame loop: real frame time and pacing to the target
// frame rate, and the drivers a headless run uses. Game code (main included) talks to
// the platform only through this and the engine's systems.
#pragma once

namespace eng {

class FramePacer {
public:
    // Seconds since the last frame began; headless runs take a fixed 1/60 s so every
    // replay is frame-exact.
    double FrameSeconds(bool headless);
    // Waits out the rest of the frame's budget at Time::targetFrameRate (60 when unset).
    void Pace(bool headless);

private:
    unsigned long long last_ = 0;
    unsigned long long frameStart_ = 0;
};

namespace app {
// Offscreen video and silent audio, unless the environment already names drivers.
void UseHeadlessDrivers();
}  // namespace app

}  // namespace eng
