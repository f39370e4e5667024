// Engine-internal: the fixtures on static and kinematic bodies, by where they are. A
// kinematic body's fixtures are tested every step against what Box2D never pairs them
// with (still fixtures where one side is a trigger); a walk of Box2D's tree for each of
// them costs more than looking at the still fixtures in the strips of the level they
// reach. Static fixtures sit in strips of the level by their broad-phase boxes (a static
// body that is moved makes the strips again); kinematic ones are looked at always.
#pragma once
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

namespace eng {

class Collider;

class StillFixtureIndex {
public:
    // A fixture was made or destroyed, or a body changed type or a static one moved:
    // the strips are made again on the next look.
    void Invalidate() { valid_ = false; }

    // Calls `report(fixture)` for every fixture on a still body, on one of `layers` (or on
    // no object or layer), a trigger unless `triggersOnly` is false, with a proxy whose fat
    // box overlaps `box`: every fixture Box2D's tree would report for `box` that passes
    // those tests (some maybe more than once, as the tree does for a chain's children).
    template <class Report>
    void ForEachOverlapping(const b2World& world, const std::vector<Collider*>& colliders, const b2AABB& box,
                            uint32_t layers, bool triggersOnly, Report&& report);

private:
    struct Entry {
        b2Fixture* fixture;
        int32 proxyId;
        uint8_t slot;  // the object's layer; 32: no object or layer (touches every layer)
        bool trigger;
    };
    void Refresh(const b2World& world, const std::vector<Collider*>& colliders);
    int CellOf(float x) const;

    std::vector<std::vector<Entry>> cells_;  // static proxies by the strips their fat boxes reach
    std::vector<Entry> everywhere_;          // kinematic proxies, and static ones too wide for strips
    int firstCell_ = 0;
    bool valid_ = false;
    unsigned long long seenLayerChanges_ = ~0ull;
};

namespace still {
constexpr float kStripWidth = 4;    // metres
constexpr int kWidestInStrips = 8;  // a box reaching more strips than this is looked at always
}  // namespace still

template <class Report>
void StillFixtureIndex::ForEachOverlapping(const b2World& world, const std::vector<Collider*>& colliders,
                                           const b2AABB& box, uint32_t layers, bool triggersOnly, Report&& report) {
    Refresh(world, colliders);
    const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
    uint64_t slots = uint64_t(layers) | (1ull << 32);
    auto scan = [&](const std::vector<Entry>& list) {
        for (const Entry& e : list) {
            if (!((slots >> e.slot) & 1) || (triggersOnly && !e.trigger)) continue;
            if (!e.fixture->GetBody()->IsEnabled()) continue;  // out of the world: no proxies
            if (b2TestOverlap(broadPhase.GetFatAABB(e.proxyId), box)) report(e.fixture);
        }
    };
    scan(everywhere_);
    if (cells_.empty()) return;
    int from = std::max(CellOf(box.lowerBound.x), 0), to = std::min(CellOf(box.upperBound.x), int(cells_.size()) - 1);
    for (int c = from; c <= to; ++c) scan(cells_[size_t(c)]);
}

}  // namespace eng
