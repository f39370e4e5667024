/*
 * Deactivates its object when the animation event arrives by name; InvokeMethod looks that name up
 * in its table.
 */
#include "effects/AnimExit.h"

#include "engine/core/BoundMethods.h"
#include "engine/core/SceneObject.h"

ROLLIVAN_REGISTER(AnimExit)

void AnimExit::OnAnimEnd() { gameObject()->SetActive(false); }

bool AnimExit::InvokeMethod(const std::string& name) {
    static constexpr eng::BoundMethod<AnimExit> kBound[] = {{"OnAnimEnd", &AnimExit::OnAnimEnd}};
    return eng::CallBound(*this, kBound, name);
}
