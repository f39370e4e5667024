/*
 * Keeps the list of registered animators and, on each after-update, drops dead references and
 * evaluates the active, enabled ones with scaled or unscaled time.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"

namespace eng {

AnimatorSystem& AnimatorSystem::Get() {
    static AnimatorSystem s;
    return s;
}

void AnimatorSystem::Install() { Engine::Get().AddSystem(&Get()); }

void AnimatorSystem::Shutdown() {
    Engine::Get().RemoveSystem(&Get());
    Get().animators_.clear();
}

void AnimatorSystem::Register(Animator* a) {
    // A second entry would evaluate the animator twice in one frame.
    for (auto& r : animators_)
        if (r.get() == a) return;
    animators_.push_back(a);
}

void AnimatorSystem::Unregister(Animator* a) {
    std::erase_if(animators_, [a](const Ref<Animator>& r) { return !r || r.get() == a; });
}

void AnimatorSystem::AfterUpdate() {
    // A snapshot: events may switch animators on or off while this runs.
    std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
    std::vector<Ref<Animator>>& now = walk_;
    now.assign(animators_.begin(), animators_.end());
    float scaled = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
    for (auto& r : now) {
        Animator* a = r.get();
        // Events of an animator earlier in the walk may have destroyed or disabled this one since
        // the copy.
        if (!a || !a->isActiveAndEnabled()) continue;
        a->Evaluate(a->unscaledTime ? unscaled : scaled);
    }
}

}  // namespace eng
