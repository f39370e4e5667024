// Base of the UI elements that draw: Image and Text. A graphic builds its mesh (a
// triangle list of UIVertex in its own space, canvas units) when what it shows changes,
// lets the MeshEffect components on its object edit that list in component order, and
// keeps the result until the next change. Vertex colours carry `color`; the tint of a
// button and the fades of canvas groups multiply in when drawing, outside the mesh.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/DrawTypes.h"
#include "engine/ui/UIVertex.h"

namespace eng {

class RectTransform;
class MeshEffect;

class Graphic : public Component {
public:
    Color color = Color::White();
    // Pointers stop here (and press what is here) when true.
    bool raycastTarget = true;

    // Drawing multipliers outside the mesh: a selectable's tint and a fade (a toggle's mark).
    Color tint = Color::White();
    float fade = 1;

    RectTransform* rectTransform() const;
    // The mesh after mesh effects, rebuilt first if needed. pixelScale is screen pixels per
    // canvas unit where the element is drawn (texts rasterise their glyphs at it).
    const std::vector<UIVertex>& mesh(float pixelScale);
    // Forces a rebuild before the next draw (mesh effects call it when their settings change).
    void SetVerticesDirty() { dirty_ = true; }
    // The texture the mesh's uvs refer to for a drawn size in pixels; null = plain colour.
    virtual Texture* MainTexture(Vec2 pixelSize) = 0;
    // True when the mesh only makes sense with its texture (glyphs, sprites): drawing
    // is skipped rather than showing bare coloured quads if the texture is missing.
    virtual bool NeedsTexture() const { return false; }
    int rebuildCount() const { return rebuilds_; }

protected:
    Graphic() = default;
    Graphic(const Graphic& o) : Component(o), color(o.color), raycastTarget(o.raycastTarget) {}

    template <class T>
    static void ReflectGraphic(FieldTable<T>& t) {
        t.FIELD(color).FIELD(raycastTarget);
    }
    // Writes the unmodified mesh.
    virtual void OnPopulateMesh(std::vector<UIVertex>& out, float pixelScale) = 0;
    // True when something OnPopulateMesh reads changed since the last build.
    virtual bool InputsChanged(float pixelScale) = 0;

private:
    std::vector<UIVertex> mesh_;
    std::vector<const MeshEffect*> effects_;  // the active effects of the last build
    bool dirty_ = true;
    int rebuilds_ = 0;
};

}  // namespace eng
