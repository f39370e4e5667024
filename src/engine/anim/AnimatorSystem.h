// Runs every active, enabled animator once a frame in the engine's after-update hook
// (after routines and tweens, before late update and rendering).
#pragma once
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace eng {

class Animator;

class AnimatorSystem : public System {
public:
    static AnimatorSystem& Get();
    // Joins the frame loop (animators call it when they first enable; safe to repeat).
    static void Install();
    static void Shutdown();

    void Register(Animator* a);
    void Unregister(Animator* a);
    int count() const { return int(animators_.size()); }

    void AfterUpdate() override;

private:
    std::vector<Ref<Animator>> animators_;
    std::vector<Ref<Animator>> walk_;  // the snapshot walked, its storage kept between frames
};

}  // namespace eng
