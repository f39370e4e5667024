// Copies of the selected ball skin shown on the revive, failure and completion panels.
// They are decoration: the copy loses its controller, health, body and colliders before
// any of them wakes, so it never moves, never takes hits, never becomes the camera's
// target and never answers to the ball's tag.
#pragma once
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

namespace flow {

// The skin template for the stored "selectedball" (the first one if the id is unknown).
const eng::AssetPath* SelectedBallTemplate(const std::vector<eng::AssetPath>& balls);

// Creates the copy at the anchor's position (no rotation) as a child of parent, drawn on
// the UI sorting layer from `sortingOrder` up. Null when the skin cannot be loaded.
eng::SceneObject* CreateDisplayBall(const std::vector<eng::AssetPath>& balls, eng::Transform* anchor,
                                    eng::Transform* parent, int sortingOrder);

}  // namespace flow
