// Tweens the level flow uses on its panels, icons and captions. Each one is tied to
// its object's lifetime and targeted at it, so a destroyed panel silently stops its
// tweens and KillTweensOf(object) ends them.
#pragma once
#include "engine/Ease.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"

namespace flow {

eng::Tween LocalMoveX(eng::SceneObject* o, float x, float seconds);
eng::Tween LocalMoveY(eng::SceneObject* o, float y, float seconds);
eng::Tween LocalMove(eng::SceneObject* o, eng::Vec3 to, float seconds);
eng::Tween ScaleTo(eng::SceneObject* o, eng::Vec3 to, float seconds);
inline eng::Tween ScaleTo(eng::SceneObject* o, float s, float seconds) { return ScaleTo(o, eng::Vec3(s, s, s), seconds); }
// Shakes the Z rotation around its current value.
eng::Tween ShakeRotation(eng::SceneObject* o, float strengthZ, float seconds, int vibrato, float randomness,
                         bool fadeOut = true);
eng::Tween PunchScale(eng::SceneObject* o, eng::Vec3 strength, float seconds, int vibrato, float elasticity);

}  // namespace flow
