/*
 * Thin wrappers over the engine's transform tweens: each starts one tween, applies the given curve
 * and returns the handle for the caller to keep or chain on.
 */
#include "objects/ObjectTweens.h"

#include "engine/core/TransformTweens.h"

namespace objects {

using eng::Ease;
using eng::SceneObject;
using eng::Tween;
using eng::Vec3;

Tween MoveY(SceneObject* o, float y, float seconds, Ease ease) { return eng::tween::MoveY(o, y, seconds).Ease(ease); }
Tween MoveX(SceneObject* o, float x, float seconds, Ease ease) { return eng::tween::MoveX(o, x, seconds).Ease(ease); }
Tween Move(SceneObject* o, Vec3 to, float seconds, Ease ease) { return eng::tween::Move(o, to, seconds).Ease(ease); }

// y is measured in the parent's space, so the target stays fixed relative to a parent that moves
// during the tween.
Tween LocalMoveY(SceneObject* o, float y, float seconds, Ease ease) {
    return eng::tween::LocalMoveY(o, y, seconds).Ease(ease);
}

Tween Rotate(SceneObject* o, float degrees, float seconds, Ease ease) {
    return eng::tween::Rotate(o, degrees, seconds).Ease(ease);
}

Tween LocalRotate(SceneObject* o, float degrees, float seconds, Ease ease) {
    return eng::tween::LocalRotate(o, degrees, seconds).Ease(ease);
}

}  // namespace objects
