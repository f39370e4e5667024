// A rectangular mask area. Sprites whose mask interaction is "visible inside mask" are
// drawn only inside the screen rectangles of the enabled masks (the shop's list window).
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/render/DrawTypes.h"

namespace eng {

class SpriteMask : public Component {
    ROLLIVAN_COMPONENT(SpriteMask)
public:
    AssetPath sprite;        // optional: gives the size when `size` is zero
    Vec2 size{1, 1};         // world units, before the object's scale
    Vec2 pivot{0.5f, 0.5f};  // 0..1 of the size; (0.5, 0.5) is the centre

    static void Reflect(FieldTable<SpriteMask>& t);

    // The area on screen (the bounding box when rotated); empty when off screen.
    PixelRect ScreenRect() const;
    // Every enabled mask on an active object.
    static const std::vector<SpriteMask*>& Active();

    SpriteMask() = default;
    SpriteMask(const SpriteMask& o) : Component(o), sprite(o.sprite), size(o.size), pivot(o.pivot) {}
    ~SpriteMask() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
