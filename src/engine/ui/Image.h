// A sprite (or a plain colour when it has none) filling its rectangle. Filled images
// show a part of the sprite: fillAmount 0..1 of it, cut horizontally, vertically or by
// a sweep around the centre (Radial360: from fillOrigin, clockwise unless
// fillClockwise is false). preserveAspect fits the sprite's own proportions inside the
// rectangle, centred. Sliced images keep the sprite's corners at their own size and
// stretch only the middle: sliceBorder is the corner size in the sprite's own pixels
// (its SVG width/height units), drawn sliceScale canvas units per sprite pixel.
#pragma once
#include <optional>

#include "engine/ui/Graphic.h"
#include "engine/ui/UIRect.h"

namespace eng {

enum class ImageType { Simple, Filled, Sliced };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
    ROLLIVAN_COMPONENT(Image)
public:
    static void Reflect(FieldTable<Image>& t);

    AssetPath sprite;
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    // For Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top;
    // Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    float sliceBorder = 0;
    float sliceScale = 1;
    // 0..1 of the sprite shown when type is Filled; values outside are clamped when drawn.
    float fillAmount = 1;

    Texture* MainTexture(Vec2 pixelSize) override;
    bool NeedsTexture() const override { return !sprite.empty(); }
    // The sprite's own width / height (1 without a sprite).
    float SpriteAspect() const;
    // Sizes the rect to the sprite's own size in its pixels (one canvas unit each).
    void SetNativeSize();

    // The rectangle the sprite covers (its rect, or the aspect-fitted part of it).
    UIRect DrawnRect() const;

protected:
    void OnPopulateMesh(std::vector<UIVertex>& out, float pixelScale) override;
    bool InputsChanged(float pixelScale) override;

private:
    struct Inputs {
        std::string sprite;
        Color color;
        int imageType, method, origin;
        bool clockwise, preserve;
        float fill, border, borderScale;
        UIRect rect;
        bool SameBesidesSprite(const Inputs& o) const {
            return color == o.color && imageType == o.imageType && method == o.method &&
                   origin == o.origin && clockwise == o.clockwise && preserve == o.preserve && fill == o.fill &&
                   border == o.border && borderScale == o.borderScale &&
                   rect.min == o.rect.min && rect.size == o.rect.size;
        }
    };
    Inputs Current() const;

    std::optional<Inputs> built_;
};

}  // namespace eng

ROLLIVAN_ENUM_NAMES(eng::ImageType, "Simple", "Filled", "Sliced")
ROLLIVAN_ENUM_NAMES(eng::FillMethod, "Horizontal", "Vertical", "Radial360")
