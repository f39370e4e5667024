// The frame loop's pacing on a simulated display: whatever the refresh rate, the game
// runs 60 frames a second of exactly 1/60 s, so a rule that steps once a frame (the sun
// turning its rays) turns as far in a second on a 144 Hz screen as on a 60 Hz one.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/TestWorld.h"
#include "engine/core/App.h"
#include "engine/core/SceneObject.h"
#include "effects/SunEffect.h"

using namespace eng;

namespace {

// A clock that only moves when the loop works, presents or sleeps.
struct SimulatedClock : FrameClock {
    double now = 0;
    double Now() override { return now; }
    void SleepUntil(double t) override { now = std::max(now, t); }
};

// A display with vertical sync: a present waits for the next refresh.
void Present(SimulatedClock& clock, double refreshHz) {
    double period = 1.0 / refreshHz;
    clock.now = std::ceil(clock.now / period - 1e-9) * period;
}

class FramePacerTest : public WorldTest {
protected:
    // Runs the frame loop for `seconds` of simulated real time; returns the frames run.
    int Run(double refreshHz, double workSeconds, double seconds) {
        SimulatedClock clock;
        FramePacer pacer(clock);
        int frames = 0;
        gameSeconds = 0;
        while (clock.now < seconds - 1e-9) {
            double dt = pacer.FrameSeconds(false);
            gameSeconds += dt;
            Engine::Get().Frame(dt);
            clock.now += workSeconds;
            Present(clock, refreshHz);
            pacer.Pace(false);
            ++frames;
        }
        return frames;
    }
    double gameSeconds = 0;
};

TEST_F(FramePacerTest, SixtyFramesASecondOfOneSixtiethWhateverTheRefreshRate) {
    for (double hz : {60.0, 75.0, 120.0, 144.0, 240.0}) {
        SCOPED_TRACE(hz);
        Engine::Get().ResetWorld();
        SceneObject* o = scene().CreateObject("Sun");
        o->AddComponent<SunEffect>()->TurnSpeed = 0.5f;
        int frames = Run(hz, 0.003, 2.0);
        // A 60 Hz display's refresh and the schedule can meet a frame apart at the end.
        EXPECT_NEAR(frames, 120, 1);
        EXPECT_NEAR(gameSeconds, frames / 60.0, 1e-9) << "every frame is exactly 1/60 s";
        EXPECT_NEAR(o->transform().localRotation(), 0.5f * frames, 1e-3) << "the sun turned a step a frame";
        EXPECT_EQ(Time::frameCount(), frames);
    }
}

// A frame that runs long does not make the game race to catch up: it counts the real
// time it took, and the schedule starts again after it.
TEST_F(FramePacerTest, AFrameThatOverrunsCountsItsRealTimeAndTheScheduleRestarts) {
    SimulatedClock clock;
    FramePacer pacer(clock);
    EXPECT_DOUBLE_EQ(pacer.FrameSeconds(false), 1.0 / 60);
    clock.now += 0.1;  // a stall of six frames
    pacer.Pace(false);
    EXPECT_NEAR(pacer.FrameSeconds(false), 0.1, 1e-9);
    clock.now += 0.002;
    pacer.Pace(false);
    EXPECT_NEAR(clock.now, 0.1 + 1.0 / 60, 1e-9) << "the next frame is due one period after the late one";
    EXPECT_DOUBLE_EQ(pacer.FrameSeconds(false), 1.0 / 60);
}

}  // namespace
