// Tweens of an object's transform: move, turn, scale, shake and punch. Each is tied to
// the object's lifetime (a destroyed object stops its tweens silently) and targeted at
// it, so KillTweensOf(object) ends them. Every tween starts from the current value.
#pragma once
#include "engine/core/SceneObject.h"
#include "engine/core/Tween.h"

namespace eng::tween {

// World position.
Tween MoveX(SceneObject* o, float x, float seconds);
Tween MoveY(SceneObject* o, float y, float seconds);
Tween Move(SceneObject* o, Vec3 to, float seconds);
// Local position.
Tween LocalMoveX(SceneObject* o, float x, float seconds);
Tween LocalMoveY(SceneObject* o, float y, float seconds);
Tween LocalMove(SceneObject* o, Vec3 to, float seconds);
// Z rotation in degrees, the shortest way round.
Tween Rotate(SceneObject* o, float degrees, float seconds);
Tween LocalRotate(SceneObject* o, float degrees, float seconds);
// Local scale.
Tween ScaleTo(SceneObject* o, Vec3 to, float seconds);
inline Tween ScaleTo(SceneObject* o, float s, float seconds) { return ScaleTo(o, Vec3(s, s, s), seconds); }
// Shakes the local Z rotation around its current value.
Tween ShakeRotation(SceneObject* o, float strengthZ, float seconds, int vibrato, float randomness, bool fadeOut = true);
// Swings the local Z rotation out by `strengthZ` degrees and back (see TweenManager::Punch).
Tween PunchRotation(SceneObject* o, float strengthZ, float seconds, int vibrato, float elasticity);
Tween PunchScale(SceneObject* o, Vec3 strength, float seconds, int vibrato, float elasticity);

}  // namespace eng::tween
