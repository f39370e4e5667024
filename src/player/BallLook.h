// The ball's figure as one renderer: visibility, sorting and mask removal for all its
// sprite pieces at once, through the multi-sprite renderer when the ball has one.
#pragma once
#include <string>

namespace eng {
class SceneObject;
}

namespace balllook {
void SetVisible(eng::SceneObject* ball, bool on);
void SetSorting(eng::SceneObject* ball, const std::string& layer, int order);
void SetSortingOrder(eng::SceneObject* ball, int order);
void RemoveMasking(eng::SceneObject* ball);
}  // namespace balllook
