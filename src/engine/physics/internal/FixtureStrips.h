// Engine-internal: every fixture's broad-phase proxies, by where they are. Short rays
// and a kinematic body's trigger tests look at the proxies in the strips of the level
// they reach instead of walking Box2D's tree, which on a level of long ground chains
// visits more boxes than there are near the ray. Proxies sit in strips of the level by
// their fat boxes: static ones until a fixture or a static body changes, moving ones
// until the next step or the next move of a body by hand.
#pragma once
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

namespace eng {

class Collider;

class FixtureStrips {
public:
    // A fixture was made or destroyed, or a body changed type, left or came back into
    // the world, or a static one moved: the strips are made again on the next look.
    void Invalidate() { valid_ = false; }
    // A step ran or a moving body was moved: the moving proxies are placed again.
    void MovingMoved() { movingPlaced_ = false; }

    // Calls `report(fixture, child)` once for every proxy whose fat box overlaps `box`
    // (Box2D's own test) and whose fixture is on one of `layers` (bit 32: on no object,
    // bit 33: on a layer outside 0-31), on a still (static or kinematic) body if
    // `stillOnly`, a trigger if `triggersOnly`: every such proxy the tree would report.
    template <class Report>
    void ForEachOverlapping(const b2World& world, const std::vector<Collider*>& colliders, const b2AABB& box,
                            uint64_t layers, bool stillOnly, bool triggersOnly, Report&& report);

private:
    struct Entry {
        b2Fixture* fixture;
        int32 proxyId;
        int32 firstCell;  // the first strip it is in (a proxy in several is reported once)
        int16_t child;
        uint8_t slot;     // the object's layer; 32: no object; 33: a layer outside 0-31
        bool still, trigger;
    };
    struct Strips {
        std::vector<std::vector<Entry>> cells;
        int first = 0;  // strip number of cells[0]
        int CellOf(float x) const;
        void Place(const b2BroadPhase& broadPhase, std::vector<Entry>& entries, std::vector<Entry>& tooWide);
    };
    void Refresh(const b2World& world, const std::vector<Collider*>& colliders);
    template <class Consider>
    static void Scan(const Strips& strips, const b2AABB& box, Consider& consider);

    Strips static_, moving_;
    std::vector<Entry> staticEntries_, movingEntries_;  // storage for placing
    std::vector<Entry> everywhere_, movingTooWide_;     // proxies too wide for strips
    bool valid_ = false, movingPlaced_ = false;
    unsigned long long seenLayerChanges_ = ~0ull;
};

namespace strips {
constexpr float kWidth = 4;          // metres
constexpr int kWidestInStrips = 8;   // a fat box reaching more strips than this is looked at always
constexpr uint64_t kNoObject = 1ull << 32, kOddLayer = 1ull << 33;
}  // namespace strips

template <class Consider>
void FixtureStrips::Scan(const Strips& strips, const b2AABB& box, Consider& consider) {
    if (strips.cells.empty()) return;
    int from = std::max(strips.CellOf(box.lowerBound.x), 0);
    int to = std::min(strips.CellOf(box.upperBound.x), int(strips.cells.size()) - 1);
    for (int c = from; c <= to; ++c)
        for (const Entry& e : strips.cells[size_t(c)])
            if (c == std::max(e.firstCell, from)) consider(e);
}

template <class Report>
void FixtureStrips::ForEachOverlapping(const b2World& world, const std::vector<Collider*>& colliders, const b2AABB& box,
                                       uint64_t layers, bool stillOnly, bool triggersOnly, Report&& report) {
    Refresh(world, colliders);
    const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
    auto consider = [&](const Entry& e) {
        if (!((layers >> e.slot) & 1) || (stillOnly && !e.still) || (triggersOnly && !e.trigger)) return;
        if (b2TestOverlap(broadPhase.GetFatAABB(e.proxyId), box)) report(e.fixture, int(e.child));
    };
    for (const Entry& e : everywhere_) consider(e);
    for (const Entry& e : movingTooWide_) consider(e);
    Scan(static_, box, consider);
    Scan(moving_, box, consider);
}

}  // namespace eng
