// The UI's tree walks: layout, drawing and pointer hits over one canvas. Internal to the
// UI (UISystem calls them); game code uses UISystem.
#pragma once
#include <optional>
#include <vector>

#include <SDL.h>

#include "engine/ui/UISystem.h"

namespace eng {

class Canvas;
class SceneObject;

namespace ui {

// Brings every rect transform below `root` in step with its parent's rectangle.
void SyncLayout(SceneObject& root);
// Draws the active graphics of a canvas in hierarchy order through the renderer.
void DrawCanvas(Canvas& canvas);
// Appends the raycast targets under `screen`, back to front.
void CollectHits(Canvas& canvas, Vec2 screen, std::vector<UIRaycastHit>& out);
// The screen rectangle a RectMask2D on `o` (and the masks above it) lets through, or none.
std::optional<SDL_FRect> ClipOf(const SceneObject& o);

}  // namespace ui
}  // namespace eng
