// Runs the physics world in the frame loop: one fixed step per PhysicsStep, then the
// buffered contact callbacks. Installs itself on first use of any physics component;
// Install() also hooks tile layers tagged "Zemin" to composite ground.
#pragma once
#include "engine/core/Engine.h"

namespace eng {

class PhysicsSystem : public System {
public:
    static void Install();
    static PhysicsSystem& Get();

    void PhysicsStep() override;
    // Once a frame, before the updates (where the camera follows): every body gets the
    // draw offset that puts it between its last two steps.
    void AfterPhysics() override;
    void SceneUnloaded() override;

    // Number of steps run since the world was created (tests).
    long long steps() const { return steps_; }

private:
    long long steps_ = 0;
};

}  // namespace eng
