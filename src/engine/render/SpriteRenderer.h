// Draws one piece of art on a scene object: an SVG (rasterised at the size it is drawn)
// or a PNG, tinted with vertex colour, flipped, sorted by layer, order and depth, optionally
// only inside sprite masks, with a material whose texture offset can scroll the art.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Affine2.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/core/Reflection.h"
#include "engine/render/Renderer.h"

namespace eng {

enum class SpriteMaskInteraction { None, VisibleInsideMask };

// A world-space axis-aligned box.
struct Bounds {
    Vec2 min{0, 0}, max{0, 0};
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool Overlaps(const Bounds& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
};

class SpriteRenderer : public Component, public RenderSource {
    ROLLIVAN_COMPONENT(SpriteRenderer)
public:
    AssetPath sprite;
    Color color = Color::White();
    bool flipX = false, flipY = false;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    Vec2 size{0, 0};          // world units; zero: the art's own size at 64 px per unit
    Vec2 pivot{0.5f, 0.5f};   // 0..1 of the size from the bottom left; (0.5, 0.5) is the centre
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
    std::string sharedMaterial;  // name of a shared material; empty: a default one

    static void Reflect(FieldTable<SpriteRenderer>& t);

    // This renderer's own material (copied from the shared one on first use).
    Material& material();
    // The material drawn with: the own instance if made, else the shared one (if any).
    const Material* activeMaterial() const;

    // Size in world units before the object's scale.
    Vec2 spriteSize() const;
    // World box of the drawn quad.
    Bounds bounds() const;

    SpriteRenderer() = default;
    SpriteRenderer(const SpriteRenderer& o);
    ~SpriteRenderer() override;
    void OnEnable() override;
    void OnDisable() override;
    void SubmitDraws() override;
    // Draws the sprite at once (inside an overlay), its object's own space mapped to
    // screen pixels by `objectToScreen`: world art shown on a UI panel, optionally clipped
    // to a pixel rectangle and faded by `alpha`.
    void DrawNowAt(const Affine2& objectToScreen, const std::optional<PixelRect>& clip = std::nullopt,
                   float alpha = 1) const;

private:
    std::unique_ptr<Material> own_;
    int layerIndex_ = -1;
    std::string layerName_;  // the name layerIndex_ was looked up for
};

// Appends the triangles of a textured parallelogram to `out`: corners from the bottom
// left (bl), with edge vectors `right` and `up` in screen pixels. The texture is mapped
// with tiling and offset; where the texture coordinates cross a repeat, the quad is
// split at the seam (the device only takes coordinates within 0..1). With the texture
// given, pieces that show nothing of it are left out, and when `solid` is given it gets
// one flag per piece written: the piece shows only fully opaque pixels.
void AppendTexturedQuad(std::vector<Vertex>& out, Vec2 bl, Vec2 right, Vec2 up, Color32 color,
                        Vec2 tiling = {1, 1}, Vec2 offset = {0, 0}, Texture* texture = nullptr,
                        std::vector<uint8_t>* solid = nullptr);

}  // namespace eng

ROLLIVAN_ENUM_NAMES(eng::SpriteMaskInteraction, "None", "VisibleInsideMask")
