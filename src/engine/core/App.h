// The platform under a game's frame loop: real frame time and pacing to the target
// frame rate, and the drivers a headless run uses. Game code (main included) talks to
// the platform only through this and the engine's systems.
#pragma once

namespace eng {

// Real time as the pacer sees it: the system's steady clock, or a simulated one in tests.
class FrameClock {
public:
    virtual ~FrameClock() = default;
    virtual double Now() = 0;  // seconds
    // Returns at `seconds` on this clock, or at once when that has passed.
    virtual void SleepUntil(double seconds) = 0;
    // The system's clock.
    static FrameClock& System();
};

// Keeps the game's frames at the target frame rate (Time::targetFrameRate, 60 when unset)
// whatever the display's refresh: frames start on a fixed schedule of absolute times, so
// a present that waits for a 144 Hz (or 75 Hz) vertical blank only uses up part of a
// frame's budget, and the frame rules that count frames (a sun turning a step a frame)
// run as many times a second on every screen. Each frame on schedule lasts exactly one
// period; a frame that overruns its schedule by more than a period (a stall, a slow
// machine, a display slower than the target) drops the schedule, reports the real time
// it took and starts a new schedule from there.
class FramePacer {
public:
    explicit FramePacer(FrameClock& clock = FrameClock::System()) : clock_(&clock) {}
    // Seconds of the frame that begins now; headless runs take a fixed 1/60 s so every
    // replay is frame-exact.
    double FrameSeconds(bool headless);
    // Waits until the next frame is due.
    void Pace(bool headless);

private:
    double Period() const;
    FrameClock* clock_;
    bool started_ = false;
    double due_ = 0;         // when this frame was due to start
    double frameStart_ = 0;  // when it did start
};

namespace app {
// Offscreen video and silent audio, unless the environment already names drivers.
void UseHeadlessDrivers();
}  // namespace app

}  // namespace eng
