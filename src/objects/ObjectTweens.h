// Tweens the level objects use on the things they move. Each is tied to the moved
// object's lifetime (a destroyed door stops its tweens silently) and targeted at it,
// so KillTweensOf(object) ends them. Every tween starts from the object's current value.
#pragma once
#include "engine/core/Ease.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Tween.h"

namespace objects {

// The tween package's default curve, for the moves that name none.
constexpr eng::Ease kDefaultEase = eng::Ease::OutQuad;

eng::Tween MoveY(eng::SceneObject* o, float y, float seconds, eng::Ease ease);
eng::Tween MoveX(eng::SceneObject* o, float x, float seconds, eng::Ease ease);
eng::Tween Move(eng::SceneObject* o, eng::Vec3 to, float seconds, eng::Ease ease);
eng::Tween LocalMoveY(eng::SceneObject* o, float y, float seconds, eng::Ease ease);
// Z rotation in degrees, the shortest way round.
eng::Tween Rotate(eng::SceneObject* o, float degrees, float seconds, eng::Ease ease);
eng::Tween LocalRotate(eng::SceneObject* o, float degrees, float seconds, eng::Ease ease);

}  // namespace objects
