/*
 * Sorts broad-phase proxies into strips along x, so that a query reads only the strips its box
 * spans. Refresh runs at the start of each query: it renews the entry lists and places the static
 * ones if something structural or a layer changed, then places the moving ones if they are out of
 * date. Entries hold raw fixture pointers and proxy ids, so Invalidate must be called before the
 * next query whenever fixtures change.
 */
#include "engine/physics/internal/FixtureStrips.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/core/SceneObject.h"

namespace eng {

namespace {
// The broad-phase proxy of a fixture's child: Box2D keeps the child's box as the proxy's
// first member, and the proxy id beside it.
const b2FixtureProxy& ProxyOf(const b2Fixture& f, int child) { return *reinterpret_cast<const b2FixtureProxy*>(&f.GetAABB(child)); }
}  // namespace

// Rounds down rather than towards zero: x = -1 belongs to strip -1, where a plain cast would give
// 0.
int FixtureStrips::Strips::CellOf(float x) const { return int(std::floor(x / strips::kWidth)) - first; }

// Puts the entries in the strips their fat boxes reach as they are now; those too wide
// go to `tooWide`.
void FixtureStrips::Strips::Place(const b2BroadPhase& broadPhase, std::vector<Entry>& entries, std::vector<Entry>& tooWide) {
    for (auto& cell : cells) cell.clear();
    tooWide.clear();
    float lowest = 0, highest = 0;
    bool any = false;
    // The first pass only finds the range, because CellOf needs `first` and the cells need their
    // size before anything is placed.
    for (const Entry& e : entries) {
        const b2AABB& fat = broadPhase.GetFatAABB(e.proxyId);
        if (fat.upperBound.x - fat.lowerBound.x > strips::kWidth * (strips::kWidestInStrips - 1)) continue;
        lowest = any ? std::min(lowest, fat.lowerBound.x) : fat.lowerBound.x;
        highest = any ? std::max(highest, fat.upperBound.x) : fat.upperBound.x;
        any = true;
    }
    // Boxes reaching from x = -5 to 9 give first = -2 and 5 cells.
    first = int(std::floor(lowest / strips::kWidth));
    cells.resize(any ? size_t(CellOf(highest) + 1) : 0);
    for (Entry& e : entries) {
        const b2AABB& fat = broadPhase.GetFatAABB(e.proxyId);
        // Must match the test in the first pass: a box left out of the range there could index
        // past the cells here. The limit is 28 metres, which touches at most 8 strips.
        if (fat.upperBound.x - fat.lowerBound.x > strips::kWidth * (strips::kWidestInStrips - 1)) {
            tooWide.push_back(e);
            continue;
        }
        // Set before the copies are made, since Scan uses it to report an entry from one strip
        // only.
        e.firstCell = CellOf(fat.lowerBound.x);
        for (int cell = e.firstCell; cell <= CellOf(fat.upperBound.x); ++cell) cells[size_t(cell)].push_back(e);
    }
}

void FixtureStrips::Refresh(const b2World& world, const std::vector<Collider*>& colliders) {
    const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
    // Entries store their object's layer, so a layer change makes them stale as well.
    if (!valid_ || seenLayerChanges_ != LayerIndex::changesAnywhere()) {
        valid_ = true;
        movingPlaced_ = false;
        seenLayerChanges_ = LayerIndex::changesAnywhere();
        staticEntries_.clear();
        movingEntries_.clear();
        for (Collider* c : colliders)
            for (b2Fixture* f : c->state->fixtures) {
                b2Body* b = f->GetBody();
                if (!b->IsEnabled()) continue;  // no proxies; the strips are made again when it comes back
                int layer = c->gameObject() ? int(c->gameObject()->layer) : -1;
                uint8_t slot = !c->gameObject() ? 32 : layer >= 0 && layer < 32 ? uint8_t(layer) : 33;
                for (int j = 0; j < f->GetShape()->GetChildCount(); ++j) {
                    // A kinematic body counts as still for the query filter, yet goes in the
                    // moving list because its boxes change place.
                    Entry e{f, ProxyOf(*f, j).proxyId, 0, int16_t(j), slot, b->GetType() != b2_dynamicBody, f->IsSensor()};
                    (b->GetType() == b2_staticBody ? staticEntries_ : movingEntries_).push_back(e);
                }
            }
        static_.Place(broadPhase, staticEntries_, everywhere_);
    }
    // After an ordinary step only this part runs, and the static strips are kept.
    if (!movingPlaced_) {
        movingPlaced_ = true;
        moving_.Place(broadPhase, movingEntries_, movingTooWide_);
    }
}

}  // namespace eng
