// Engine-internal: the fixtures that can hold a point (circles and polygons; edges and
// chains never do), by their object's layer. A ray asks first whether it starts inside
// a collider; Box2D's tree answers that with a walk over every proxy near the point,
// which on a level of long ground chains costs more than the ray itself. The index
// answers from the few solid shapes on the ray's layers instead.
#pragma once
#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <vector>

namespace eng {

class Collider;

class SolidShapeIndex {
public:
    // A fixture was made or destroyed: the lists are made again on the next look.
    void Invalidate() { valid_ = false; }

    enum class Found { None, One, Many };
    // The colliders on `mask`'s layers whose shapes contain `point`, as the tree finds
    // them: a proxy counts when its fat box overlaps `box` (the tree's own test) and the
    // shape holds the point. `Many` (two colliders or more, or too many shapes to look
    // at) leaves the answer to the tree, whose walk order decides which comes first.
    Found Find(const b2World& world, const std::vector<Collider*>& colliders, b2Vec2 point, const b2AABB& box,
               int mask, Collider** one);

private:
    void Rebuild(const std::vector<Collider*>& colliders);

    std::array<std::vector<b2Fixture*>, 32> byLayer_;
    uint32_t layersWithShapes_ = 0;
    bool valid_ = false;
    unsigned long long seenLayerChanges_ = ~0ull;
};

}  // namespace eng
