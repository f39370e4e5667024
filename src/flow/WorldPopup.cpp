/*
 * Copies a world object's position, turn and scale onto a UI label in LateUpdate, and leaves the
 * label as it was while either object or the label's canvas is missing.
 */
#include "flow/WorldPopup.h"

#include "engine/ui/Canvas.h"
#include "engine/render/Renderer.h"
#include "engine/core/SceneObject.h"

ROLLIVAN_REGISTER(WorldPopup)

void WorldPopup::Reflect(eng::FieldTable<WorldPopup>& t) {
    t.FIELD(follow).FIELD(label).FIELD(labelScale);
}

void WorldPopup::LateUpdate() {
    if (!follow || !label) return;
    eng::Canvas* canvas = eng::Canvas::RootOf(label.get());
    if (!canvas) return;
    eng::Transform& f = follow->transform();
    eng::Vec2 screen = eng::Renderer::Get().WorldToScreen(f.position().xy());
    // The inverse of the canvas mapping turns the screen point into the canvas units that the
    // label is placed in.
    eng::Vec2 at = canvas->CanvasToScreen().Inverse().Apply(screen);
    eng::Transform& l = label->transform();
    l.setLocalPosition({at.x, at.y, 0});
    l.setLocalRotation(f.rotation());
    eng::Vec3 s = f.localScale();
    l.setLocalScale({s.x * labelScale, s.y * labelScale, 1});
}
