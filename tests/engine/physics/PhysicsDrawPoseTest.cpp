// Bodies drawn between their last two physics steps: frames come at 60 Hz, steps at 50 Hz,
// so the drawn pose moves evenly while the simulated one moves in steps.
#include "engine/PhysicsTestWorld.h"
#include "engine/camera/CameraRig.h"
#include "engine/camera/CameraView.h"
#include "engine/core/Time.h"

using namespace eng;

namespace {
constexpr double kFrame = 1.0 / 60;  // what WorldTest::Frames advances a frame by
constexpr float kSpeed = 6;          // units per second
}  // namespace

class DrawPoseTest : public PhysicsTest {
protected:
    // A ball gliding right at kSpeed with nothing in the way.
    SceneObject* Glider() {
        Physics::gravity = {0, 0};
        SceneObject* ball = Ball("Ball", {0, 0});
        ball->GetComponent<Rigidbody>()->setVelocity({kSpeed, 0});
        ball->GetComponent<Rigidbody>()->freezeRotation = true;
        return ball;
    }
};

TEST_F(DrawPoseTest, AGlidingBodyIsDrawnAnEvenStepAFrameWhileItsSimulatedPoseMovesInSteps) {
    SceneObject* ball = Glider();
    SceneObject* face = Object("Face", {0, 0.25f}, &ball->transform());  // art hangs from the body
    Frames(12);
    std::vector<float> drawnSteps, simulatedSteps;
    float drawn = ball->transform().drawPosition().x, simulated = ball->transform().position().x;
    for (int i = 0; i < 12; ++i) {
        Frames(1);
        float d = ball->transform().drawPosition().x, s = ball->transform().position().x;
        drawnSteps.push_back(d - drawn);
        simulatedSteps.push_back(s - simulated);
        drawn = d, simulated = s;
        // What hangs from the body is drawn with it; logic still sees the simulated pose.
        EXPECT_NEAR(face->transform().drawPosition().x, d, 1e-4f);
        EXPECT_NEAR(face->transform().position().x, s, 1e-4f);
    }
    for (float step : drawnSteps) EXPECT_NEAR(step, kSpeed * kFrame, 1e-3);
    // The simulated pose stands still one frame in six and moves a whole step otherwise.
    EXPECT_EQ(std::count(simulatedSteps.begin(), simulatedSteps.end(), 0.0f), 2);
    for (float step : simulatedSteps)
        if (step != 0) EXPECT_NEAR(step, kSpeed * Time::fixedDeltaTime(), 1e-3);
}

TEST_F(DrawPoseTest, ABodyGameCodeMovesIsDrawnWhereItWasPut) {
    SceneObject* ball = Glider();
    Frames(5);
    ASSERT_NE(ball->transform().drawPosition().x, ball->transform().position().x);
    ball->transform().setPosition(Vec2{-3, 1});  // a respawn between steps
    EXPECT_EQ(ball->transform().drawPosition(), ball->transform().position());
    // The teleport is not swept through: from then on the body is drawn between the new
    // place and where it glides on from there.
    for (int i = 0; i < 6; ++i) {
        Frames(1);
        EXPECT_GE(ball->transform().drawPosition().x, -3.0f);
        EXPECT_LE(ball->transform().drawPosition().x, ball->transform().position().x);
    }
}

TEST_F(DrawPoseTest, TheViewFollowsWhereTheBodyIsDrawnAndTheRigWhereItIsSimulated) {
    SceneObject* ball = Glider();
    SceneObject* cam = Object("Camera", {0, 0});
    auto* rig = cam->AddComponent<CameraRig>();
    rig->HorizontalFollowSmoothness = rig->VerticalFollowSmoothness = 0;  // sticks to the target
    Frames(1);
    rig->AddCameraTarget(&ball->transform());
    Frames(20);
    for (int i = 0; i < 12; ++i) {
        Frames(1);
        EXPECT_NEAR(CameraView::Main().center.x, ball->transform().drawPosition().x, 1e-4f);
        EXPECT_NEAR(rig->transform()->position().x, ball->transform().position().x, 1e-4f);
    }
}
