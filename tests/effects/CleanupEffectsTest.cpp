// Short-lived objects that remove or hide themselves: the two timed removals, a
// particle effect removed when it is over or out of view, an animation that hides its
// object at its end, and the menu wheel's layer change.
#include <gtest/gtest.h>

#include "effects/AnimExit.h"
#include "effects/ChangeSortingOrder.h"
#include "effects/DestroyAfterSeconds.h"
#include "effects/DestroyFinishedParticles.h"
#include "effects/DestroyObjectOverTime.h"
#include "engine/TestWorld.h"
#include "engine/camera/CameraView.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

using namespace eng;

namespace {

class CleanupEffects : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        CameraView::Main().center = {0, 0};
    }
    // Frames until the object is gone; the frame count, or -1 past maxFrames.
    int FramesUntilGone(const Ref<SceneObject>& o, int maxFrames) {
        for (int i = 1; i <= maxFrames; ++i) {
            Frames(1);
            if (!o) return i;
        }
        return -1;
    }
};

TEST_F(CleanupEffects, CountdownWithNoLifetimeGoesInItsFirstFrameAndTimedOneAfterItsSeconds) {
    Ref<SceneObject> now = scene().CreateObject("Puff");
    now->AddComponent<DestroyObjectOverTime>()->lifetime = 0;
    EXPECT_EQ(FramesUntilGone(now, 5), 1);

    Ref<SceneObject> counted = scene().CreateObject("Spark");
    counted->AddComponent<DestroyObjectOverTime>()->lifetime = 0.5f;
    int frames = FramesUntilGone(counted, 120);
    EXPECT_GE(frames, 30);
    EXPECT_LE(frames, 32);

    Ref<SceneObject> timed = scene().CreateObject("Burst");
    timed->SetActive(false);
    timed->AddComponent<DestroyAfterSeconds>()->lifetime = 2;
    Frames(60);  // inactive: the clock has not started
    ASSERT_TRUE(timed);
    timed->SetActive(true);
    frames = FramesUntilGone(timed, 300);
    EXPECT_GE(frames, 120);
    EXPECT_LE(frames, 122);
}

class FinishedParticles : public CleanupEffects {
protected:
    // A one-shot burst: emits for half a second, its particles live one second.
    Ref<SceneObject> Burst(Vec2 at) {
        SceneObject* o = scene().CreateObject("Sparks");
        o->transform().setPosition(Vec3{at.x, at.y, 0});
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->looping = false;
        ps->duration = 0.5f;
        ps->startLifetime = {1, 1};
        ps->startSpeed = {0.5f, 0.5f};
        ps->rateOverTime = 40;
        o->AddComponent<DestroyFinishedParticles>();
        return o;
    }
};

TEST_F(FinishedParticles, RemovedWhenTheLastParticleIsGoneNotWhenEmissionStops) {
    Ref<SceneObject> o = Burst({0, 0});
    Frames(45);  // emission over at 0.5 s, sparks still flying
    ASSERT_TRUE(o);
    ParticleSystem* ps = o->GetComponent<ParticleSystem>();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_GT(ps->particleCount(), 0);
    int frames = FramesUntilGone(o, 120);
    EXPECT_GT(frames, 0) << "never removed";
    EXPECT_LE(45 + frames, 60 * 1.5 + 3);
}

TEST_F(FinishedParticles, RemovedAtOnceWhenItLeavesTheViewButNotWhileItStaysOut) {
    Ref<SceneObject> seen = Burst({0, 0});
    Frames(5);
    ASSERT_TRUE(seen);
    CameraView::Main().center = {100, 0};  // the camera moves on
    EXPECT_EQ(FramesUntilGone(seen, 3), 1);

    // One made off screen (a shot's sparks far ahead) lives until it is over.
    CameraView::Main().center = {0, 0};
    Ref<SceneObject> unseen = Burst({100, 0});
    Frames(30);
    EXPECT_TRUE(unseen);
    EXPECT_GT(FramesUntilGone(unseen, 120), 0);
}

TEST_F(CleanupEffects, AnimationEndHidesTheObjectAndTheWheelArtMovesToItsLayer) {
    Ref<SceneObject> pop = scene().CreateObject("Pop");
    pop->AddComponent<AnimExit>();
    EXPECT_TRUE(pop->GetComponent<AnimExit>()->InvokeMethod("OnAnimEnd"));
    Frames(1);
    ASSERT_TRUE(pop);  // hidden, not removed
    EXPECT_FALSE(pop->activeSelf());

    SceneObject* wheel = scene().CreateObject("WheelRim");
    auto* art = wheel->AddComponent<SpriteRenderer>();
    wheel->AddComponent<ChangeSortingOrder>();
    Frames(1);
    EXPECT_EQ(art->sortingLayerName, "Mainmen-spin");
    EXPECT_EQ(art->sortingOrder, 8);
}

}  // namespace
