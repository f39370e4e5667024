// The ball that stands on the main menu: a copy of a skin's template without the parts
// that steer it, take hits or follow the camera, rolling freely under the anchor.
#pragma once
#include "engine/core/Reflection.h"

namespace eng { class SceneObject; }

namespace menus {
// Places a copy of `skin` at `anchor`, as its child; null (with a logged error) when the
// template is missing.
eng::SceneObject* PlaceMenuBall(const eng::AssetPath& skin, eng::SceneObject* anchor);
}  // namespace menus
