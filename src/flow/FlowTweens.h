// Tweens the level flow uses on its panels, icons and captions: the engine's transform
// tweens, tied to each object's lifetime and targeted at it.
#pragma once
#include "engine/core/Ease.h"
#include "engine/core/TransformTweens.h"

namespace flow {

using eng::tween::LocalMove;
using eng::tween::LocalMoveX;
using eng::tween::LocalMoveY;
using eng::tween::PunchScale;
using eng::tween::ScaleTo;
using eng::tween::ShakeRotation;

}  // namespace flow
