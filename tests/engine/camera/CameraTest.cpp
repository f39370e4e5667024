// The camera rig: weighted follow targets, fades, the manual step, offsets,
// level boundaries and shakes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/TestWorld.h"
#include "engine/camera/CameraRig.h"
#include "engine/camera/CameraView.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

using namespace eng;

namespace {

// Every test starts with a rig that moves only when stepped and has no smoothing, so one Move
// lands exactly on the goal and positions can be worked out by hand. The view is 10 high and, at
// 16:9, about 17.78 wide. Tests of smoothing or self-stepping switch those settings back on
// themselves.
class CameraTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        CameraView::Main().aspect = 16.0f / 9.0f;
        cam = scene().CreateObject("Main Camera")->AddComponent<CameraRig>();
        cam->updateManually = true;
        cam->HorizontalFollowSmoothness = cam->VerticalFollowSmoothness = 0;
        cam->orthographicSize = 5;
    }
    // The scene owns the object; the pointer is good until the object is destroyed.
    Transform* Target(const std::string& name, Vec2 at) {
        SceneObject* o = scene().CreateObject(name);
        o->transform().setPosition(at);
        return &o->transform();
    }
    // Half the view's width, about 8.89; the 5 must match the orthographicSize given in SetUp.
    float halfWidth() const { return 5 * 16.0f / 9.0f; }
    CameraRig* cam = nullptr;
};

TEST_F(CameraTest, InfluencesWeighTheCentreAndTheViewFollowsIt) {
    Transform* a = Target("a", {0, 0});
    Transform* b = Target("b", {10, 4});
    cam->AddCameraTarget(a, 1, 1);
    // Each axis is averaged with its own weights: x is (0 * 1 + 10 * 3) / 4 = 7.5.
    cam->AddCameraTarget(b, 3, 1, 0, {0, 2});  // b counts 3x across, and aims 2 above itself
    cam->Move(0.015f);
    EXPECT_NEAR(cam->followPosition().x, 7.5f, 1e-4);
    EXPECT_NEAR(cam->followPosition().y, 3.0f, 1e-4);  // (0 + 6) / 2
    EXPECT_EQ(CameraRig::Main(), cam);
    EXPECT_NEAR(CameraView::Main().center.x, 7.5f, 1e-4);
    EXPECT_NEAR(cam->transform()->position().x, 7.5f, 1e-4);
    EXPECT_FLOAT_EQ(CameraView::Main().orthographicSize, 5);
}

TEST_F(CameraTest, RemovingATargetOverADurationGlidesBack) {
    Transform* a = Target("a", {0, 0});
    Transform* b = Target("b", {10, 0});
    cam->AddCameraTarget(a);
    cam->AddCameraTarget(b);
    cam->Move(0.01f);
    EXPECT_NEAR(cam->followPosition().x, 5, 1e-4);

    // The weight of b falls from 1 to 0 over the second, so the centre slides instead of jumping.
    // At half way it is 10 * 0.5 / (1 + 0.5), about 3.33.
    cam->RemoveCameraTarget(b, 1.0f);
    for (int i = 0; i < 50; ++i) cam->Move(0.01f);  // half way: b weighs 0.5
    EXPECT_NEAR(cam->followPosition().x, 10 * 0.5f / 1.5f, 1e-3);
    // A fading target stays in the list because it still pulls on the centre, yet HasTarget
    // already answers no.
    EXPECT_EQ(cam->CameraTargets().size(), 2u);
    EXPECT_FALSE(cam->HasTarget(b));
    // One step more than the 50 left, so rounding in the summed 0.01 s steps can't leave b with a
    // sliver of weight.
    for (int i = 0; i < 51; ++i) cam->Move(0.01f);
    EXPECT_NEAR(cam->followPosition().x, 0, 1e-4);
    ASSERT_EQ(cam->CameraTargets().size(), 1u);
    EXPECT_EQ(cam->CameraTargets()[0].TargetTransform, a);

    // Removed at once, or all of them: the view holds where it was.
    cam->RemoveAllCameraTargets();
    // Moving the former target shows that the view has let go of it: a rig still following would
    // go to -30.
    a->setPosition(Vec2{-30, 0});
    cam->Move(0.01f);
    EXPECT_TRUE(cam->CameraTargets().empty());
    EXPECT_NEAR(cam->followPosition().x, 0, 1e-4);
}

TEST_F(CameraTest, AddingWithADurationFadesTheTargetIn) {
    Transform* a = Target("a", {0, 0});
    Transform* b = Target("b", {10, 0});
    cam->AddCameraTarget(a);
    // The fourth argument is the fade time: after 0.25 of 0.5 s b weighs 0.5, and at the end both
    // weigh 1 and the centre is 5.
    cam->AddCameraTarget(b, 1, 1, 0.5f);
    cam->Move(0.25f);  // b at half its influence
    EXPECT_NEAR(cam->followPosition().x, 10 * 0.5f / 1.5f, 1e-3);
    cam->Move(0.25f);
    EXPECT_NEAR(cam->followPosition().x, 5, 1e-4);
}

TEST_F(CameraTest, TheManualStepMovesByExactlyOneStepAndFramesAloneDoNotMoveIt) {
    cam->HorizontalFollowSmoothness = 0.15f;
    Transform* a = Target("a", {0, 0});
    cam->AddCameraTarget(a);  // the first target snaps the view onto it
    EXPECT_NEAR(cam->followPosition().x, 0, 1e-5);
    a->setPosition(Vec2{10, 0});
    Frames(5);  // the rig waits for its step
    EXPECT_NEAR(cam->followPosition().x, 0, 1e-5);

    cam->Move(0.015f);
    // Each step covers the share 1 - exp(-dt / smoothness) of the distance left. Here that is
    // about 0.095, so the first step goes 0.95 of 10 units, and the second takes the same share of
    // the remaining 9.05 and reaches about 1.81.
    float one = 10 * (1 - std::exp(-0.015f / 0.15f));
    EXPECT_NEAR(cam->followPosition().x, one, 1e-4);
    cam->Move(0.015f);
    EXPECT_NEAR(cam->followPosition().x, one + (10 - one) * (1 - std::exp(-0.015f / 0.15f)), 1e-4);

    // Stepping itself, the rig moves by the frame time once per frame.
    cam->updateManually = false;
    // Read after the manual steps, since the expected move is a share of what is left from here,
    // now with the frame time of 1/60 s.
    float before = cam->followPosition().x;
    Frames(1);
    EXPECT_NEAR(cam->followPosition().x, before + (10 - before) * (1 - std::exp(-(1 / 60.0f) / 0.15f)), 1e-4);
}

TEST_F(CameraTest, VerticalOffsetIsAFractionOfTheViewHeight) {
    Transform* a = Target("a", {2, 1});
    cam->AddCameraTarget(a);
    // The view is 2 * 5 = 10 units high, so the offset lifts the centre by 0.45, to 1.45.
    cam->OffsetY = 0.045f;
    cam->Move(0.015f);
    EXPECT_NEAR(cam->followPosition().y, 1 + 0.045f * 10, 1e-4);
    EXPECT_NEAR(cam->followPosition().x, 2, 1e-4);
}

TEST_F(CameraTest, BoundariesKeepTheViewEdgesInside) {
    cam->UseNumericBoundaries = cam->UseLeftBoundary = cam->UseRightBoundary = true;
    cam->UseBottomBoundary = cam->UseTopBoundary = true;
    cam->LeftBoundary = 0;
    cam->RightBoundary = 100;
    cam->BottomBoundary = -3;
    cam->TopBoundary = 30;
    // Far outside the left and bottom edges. The limits hold the view's edges, not its centre, so
    // the centre stops half a view inside: x about 8.89, y 2.
    Transform* a = Target("a", {-50, -40});
    cam->AddCameraTarget(a);
    cam->Move(0.015f);
    EXPECT_NEAR(cam->followPosition().x, halfWidth(), 1e-4);
    EXPECT_NEAR(cam->followPosition().y, -3 + 5, 1e-4);

    a->setPosition(Vec2{500, 500});
    cam->Move(0.015f);
    EXPECT_NEAR(cam->followPosition().x, 100 - halfWidth(), 1e-4);
    EXPECT_NEAR(cam->followPosition().y, 30 - 5, 1e-4);

    // A level narrower than the view sits in its middle.
    cam->RightBoundary = 4;
    // The level is now 4 wide and the view about 17.78, so both edges can't be kept; the centre
    // goes to (0 + 4) / 2.
    cam->Move(0.015f);
    EXPECT_NEAR(cam->followPosition().x, 2, 1e-4);

    // Off: the view goes where the target is.
    cam->UseNumericBoundaries = false;
    cam->Move(0.015f);
    EXPECT_NEAR(cam->followPosition().x, 500, 1e-3);
}

TEST_F(CameraTest, BoundariesComeFromMapPropertiesAndBadValuesAreReported) {
    std::vector<std::string> logged;
    SetLogSink([&](const std::string& l) { logged.push_back(l); });
    // One good negative fraction, one good whole number and one value that is no number. The bad
    // one leaves its boundary off and is logged; the missing RightBoundary is just left off,
    // without a message.
    cam->ReadBoundaries({{"LeftBoundary", "-4.5"}, {"BottomBoundary", "-12"}, {"TopBoundary", "high"}});
    // The sink holds a reference to the local vector, so it is taken off before the vector goes
    // away.
    SetLogSink({});
    EXPECT_TRUE(cam->UseNumericBoundaries);
    EXPECT_TRUE(cam->UseLeftBoundary);
    EXPECT_FLOAT_EQ(cam->LeftBoundary, -4.5f);
    EXPECT_TRUE(cam->UseBottomBoundary);
    EXPECT_FLOAT_EQ(cam->BottomBoundary, -12);
    EXPECT_FALSE(cam->UseRightBoundary);
    EXPECT_FALSE(cam->UseTopBoundary);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("TopBoundary"), std::string::npos);
}

TEST_F(CameraTest, AShakeMovesTheViewAndReturnsToRest) {
    Transform* a = Target("a", {3, 2});
    cam->AddCameraTarget(a);
    // Settles the view on (3, 2) first, so any later distance from that point comes from the shake
    // alone.
    cam->Move(0.015f);
    ShakePreset p;
    p.Strength = {0.5f, 0.5f};
    p.Duration = 0.3f;
    p.Vibrato = 20;
    cam->ShakePresets = {p};
    cam->Shake(0);
    float biggest = 0;
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        // The largest offset over several frames is kept, because a swinging shake may be near
        // rest in any single one.
        biggest = std::max(biggest, (CameraView::Main().center - Vec2{3, 2}).Length());
    }
    EXPECT_GT(biggest, 0.05f);
    // With 0.5 on each axis the offset is at most the diagonal, 0.5 * sqrt(2) or about 0.707.
    EXPECT_LE(biggest, 0.5f * std::sqrt(2.0f) + 1e-4f);
    // With the 10 frames before, 30 frames at 1/60 s make 0.5 s.
    Frames(20);  // past 0.3 s
    EXPECT_FALSE(cam->isShaking());
    // Compared exactly: a finished shake must leave no remainder, or repeated shakes would make
    // the view drift.
    EXPECT_EQ(CameraView::Main().center, (Vec2{3, 2}));
    EXPECT_EQ(cam->transform()->position().xy(), (Vec2{3, 2}));
}

TEST_F(CameraTest, ShakesOnUnscaledTimeGoOnWhileTheGameIsPaused) {
    ShakePreset scaled, unscaled;
    scaled.IgnoreTimeScale = false;
    unscaled.IgnoreTimeScale = true;
    Time::setTimeScale(0);
    cam->Shake(scaled);
    Frames(60);
    EXPECT_TRUE(cam->isShaking());
    // The frozen shake would never end by itself at time scale 0, and would keep isShaking true in
    // the second half of the test.
    cam->StopShaking();
    cam->Shake(unscaled);
    Frames(60);
    EXPECT_FALSE(cam->isShaking());
    // The time scale is static state, not part of this camera, so it is put back.
    Time::setTimeScale(1);
}

TEST_F(CameraTest, DataPresetsFillAnEmptyListAndUnknownIndexesAreIgnored) {
    std::vector<std::string> logged;
    SetLogSink([&](const std::string& l) { logged.push_back(l); });
    // No preset was set on this rig, so the call has to fill the list before it can use index 1.
    cam->Shake(1);  // the strong preset of assets/data/camera_shakes.json
    EXPECT_TRUE(cam->isShaking());
    EXPECT_GE(cam->ShakePresets.size(), 2u);
    cam->StopShaking();
    cam->Shake(7);
    cam->Shake(-1);
    SetLogSink({});
    EXPECT_FALSE(cam->isShaking());
    EXPECT_EQ(logged.size(), 1u);  // reported once, not every call
}

TEST_F(CameraTest, ADestroyedTargetDropsOut) {
    Transform* a = Target("a", {0, 0});
    Transform* b = Target("b", {10, 0});
    cam->AddCameraTarget(a);
    cam->AddCameraTarget(b);
    // Destruction waits for the end of the frame, so a frame has to pass before the step. The
    // centre then falls from 5 back to 0.
    scene().Destroy(b->gameObject());
    Frames(1);
    cam->Move(0.015f);
    EXPECT_EQ(cam->CameraTargets().size(), 1u);
    EXPECT_NEAR(cam->followPosition().x, 0, 1e-4);
}

}  // namespace
