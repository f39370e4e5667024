// The UI's frame work: draws every enabled canvas above the world (an overlay of the
// renderer, canvases by sortingOrder) and routes mouse, touch and scripted pointers to
// the elements under them.
//
// Routing: a pointer hits the front-most graphic with raycastTarget under it (later
// canvases and later siblings are in front), skipping parts clipped away by a
// RectMask2D and branches whose CanvasGroup does not block raycasts. Whatever it hits
// stops the pointer there, so a full-screen panel with raycastTarget swallows every
// press below it. Each event kind then goes to the nearest object from the hit up
// through its parents that has a PointerHandler for it (see PointerHandler.h).
//
// Pointers arrive through the Pointer* calls (the input system forwards the mouse, touch
// and wheel events it polls through ui/internal/UIEvents.h; tests and input scripts call
// them directly). They are handled at once, in the order they come.
#pragma once
#include <map>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/UIRect.h"

namespace eng {

class Canvas;
class Graphic;
class SceneObject;

// One hit of a pointer ray, front-most first.
struct UIRaycastHit {
    Graphic* graphic = nullptr;
    SceneObject* object = nullptr;
};

class UISystem : public System {
public:
    static UISystem& Get();

    // Joins the frame loop and the renderer's overlays (idempotent).
    static void Install();
    static void Shutdown();

    // Output size in pixels: the renderer's, or the override, or 1920×1080.
    Vec2 screenSize() const;
    // Tests without a renderer pin the size; {0,0} clears it.
    void SetScreenSizeOverride(Vec2 size) { screenOverride_ = size; }

    void AddCanvas(Canvas* c);
    void RemoveCanvas(Canvas* c);
    // Enabled root canvases in drawing order (back to front).
    // Valid until the next call.
    const std::vector<Canvas*>& SortedCanvases() const;

    // Draws every canvas now (the overlay does it each frame).
    void DrawCanvases();

    // Every raycast target under a screen point, front-most first (the first blocks the rest).
    std::vector<UIRaycastHit> RaycastAll(Vec2 screen) const;
    // The front-most hit, or an empty hit.
    UIRaycastHit Raycast(Vec2 screen) const;
    // True when a pointer at this screen point would land on UI (game code skips world taps then).
    bool IsPointerOverUI(Vec2 screen) const { return Raycast(screen).object != nullptr; }

    // Pointer input in screen pixels (y down). Ids: -1 the mouse, 0.. touches and taps.
    void PointerDown(int id, Vec2 screen);
    void PointerMove(int id, Vec2 screen);
    void PointerUp(int id, Vec2 screen);
    void Scroll(Vec2 screen, float steps);
    // A press and release at a point of the 1920×1080 reference canvas (input scripts).
    void Tap(Vec2 referencePoint);
    // Drops every pointer without sending events (scene change, tests).
    void CancelPointers();

    // Screen pixels a pointer must move before a drag starts.
    float dragThreshold = 10;

    // Frame loop: canvases follow the output size; direct writes of slider values notify.
    void LateUpdate() override;
    void SceneUnloaded() override { CancelPointers(); }

private:
    UISystem() = default;
    struct Pointer {
        Vec2 position, pressPosition;
        Ref<SceneObject> pressed;      // object that took the down event
        Ref<SceneObject> rawHit;       // what the press landed on
        Ref<SceneObject> dragTarget;   // object that takes drags (may be null)
        bool dragging = false;
        bool eligibleForClick = false;
    };
    PointerEvent EventOf(int id, const Pointer& p, Vec2 delta) const;
    void BeginDragIfMoved(int id, Pointer& p, Vec2 delta);

    std::vector<Ref<Canvas>> canvases_;  // weak: a canvas freed without callbacks drops out
    mutable std::vector<Canvas*> sorted_;
    std::vector<Canvas*> drawing_;  // the canvases being drawn
    std::map<int, Pointer> pointers_;
    std::optional<Vec2> screenOverride_;
    int overlayId_ = 0;
    bool installed_ = false;
};

}  // namespace eng
