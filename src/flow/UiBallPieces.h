// The sprite pieces of a ball drawn inside the interface (a panel's display ball, a shop
// preview): taken out of the world pass, kept out of it, and handed back in drawing order.
#pragma once
#include <vector>

#include "engine/core/Object.h"

namespace eng {
class SceneObject;
class SpriteRenderer;
}  // namespace eng

class UiBallPieces {
public:
    // Takes the enabled sprite pieces under `ball` out of the world pass.
    void Adopt(eng::SceneObject* ball);
    // Whatever switched a piece back on (the multi-sprite renderer does when it wakes), the
    // world pass must not draw it: call after every update and before rendering.
    void KeepOutOfWorld();
    // The visible pieces, back to front (sorting order, then further back first).
    const std::vector<eng::SpriteRenderer*>& DrawOrder();
    size_t size() const { return pieces_.size(); }

private:
    std::vector<eng::Ref<eng::SpriteRenderer>> pieces_;
    std::vector<eng::SpriteRenderer*> order_;  // kept between frames: no allocation
};
