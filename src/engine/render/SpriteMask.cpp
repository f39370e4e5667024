/*
 * Keeps the list of enabled masks and works out the pixel rectangle each one covers. OnEnable()
 * and OnDisable() maintain the list, which SpriteRenderer walks to submit one clipped copy per
 * mask. ScreenRect() is computed afresh on each call, so it follows the transform and the camera.
 */
#include "engine/render/SpriteMask.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Textures.h"

namespace eng {

ROLLIVAN_REGISTER(SpriteMask)

void SpriteMask::Reflect(FieldTable<SpriteMask>& t) {
    t.FIELD(sprite).FIELD(size).FIELD(pivot);
}

static std::vector<SpriteMask*>& ActiveList() {
    static std::vector<SpriteMask*> masks;
    return masks;
}

const std::vector<SpriteMask*>& SpriteMask::Active() { return ActiveList(); }

// Keeps a destroyed mask from staying in the list as a dangling pointer; removing it twice is
// harmless.
SpriteMask::~SpriteMask() { OnDisable(); }

void SpriteMask::OnEnable() {
    auto& v = ActiveList();
    if (std::find(v.begin(), v.end(), this) == v.end()) v.push_back(this);
}

void SpriteMask::OnDisable() {
    auto& v = ActiveList();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

PixelRect SpriteMask::ScreenRect() const {
    Vec2 s = size;
    // One zero side is enough to replace both.
    if ((s.x == 0 || s.y == 0) && !sprite.empty()) {
        PixelSize n = Textures::NaturalSize(sprite.path);
        s = {n.w / Renderer::kArtPixelsPerUnit, n.h / Renderer::kArtPixelsPerUnit};
    }
    const Transform& t = *transform();
    Renderer& r = Renderer::Get();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vec2 c : {Vec2{0, 0}, Vec2{1, 0}, Vec2{0, 1}, Vec2{1, 1}}) {
        Vec2 p = r.WorldToScreen(t.TransformPoint({(c.x - pivot.x) * s.x, (c.y - pivot.y) * s.y}));
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    // The edges are rounded, not the width: 10.4 to 20.6 becomes 10 to 21, 11 pixels wide.
    int ix = int(std::lround(x0)), iy = int(std::lround(y0));
    return {ix, iy, std::max(0, int(std::lround(x1)) - ix), std::max(0, int(std::lround(y1)) - iy)};
}

}  // namespace eng
