/*
 * Sorts the proxies of fixtures on static and kinematic bodies into vertical strips of the level
 * by x, so a box query scans only the strips it reaches. Refresh rebuilds the lists when they are
 * marked invalid or a layer has changed, and CellOf turns an x into a strip index for both the
 * rebuild and the query.
 */
#include "engine/physics/internal/StillFixtureIndex.h"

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

// Floor, not truncation, keeps strips even below zero: x = -3 gives -1, which is index 1 when
// firstCell_ is -2. The result can fall outside cells_, so queries clamp it.
int StillFixtureIndex::CellOf(float x) const { return int(std::floor(x / still::kStripWidth)) - firstCell_; }

void StillFixtureIndex::Refresh(const b2World& world, const std::vector<Collider*>& colliders) {
    if (valid_ && seenLayerChanges_ == LayerIndex::changesAnywhere()) return;
    valid_ = true;
    seenLayerChanges_ = LayerIndex::changesAnywhere();
    const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
    // The resize below keeps surviving strips' contents, so they must be emptied first.
    for (auto& cell : cells_) cell.clear();
    everywhere_.clear();
    std::vector<std::pair<Entry, b2AABB>> placed;
    float lowest = 0, highest = 0;
    for (Collider* c : colliders)
        for (b2Fixture* f : c->state->fixtures) {
            b2Body* b = f->GetBody();
            if (b->GetType() == b2_dynamicBody || !b->IsEnabled()) continue;  // a disabled body's are added when it comes back
            int layer = c->gameObject() ? int(c->gameObject()->layer) : -1;
            uint8_t slot = layer >= 0 && layer < 32 ? uint8_t(layer) : 32;
            for (int j = 0; j < f->GetShape()->GetChildCount(); ++j) {
                Entry e{f, ProxyOf(*f, j).proxyId, slot, f->IsSensor()};
                const b2AABB& fat = broadPhase.GetFatAABB(e.proxyId);
                // The limit is 4 * (8 - 1) = 28 metres: a box that wide reaches at most 8 strips
                // wherever it starts.
                if (b->GetType() == b2_kinematicBody ||
                    (fat.upperBound.x - fat.lowerBound.x) > still::kStripWidth * (still::kWidestInStrips - 1)) {
                    everywhere_.push_back(e);
                    continue;
                }
                // The first box sets the range, so strips don't stretch to x = 0 needlessly.
                if (placed.empty()) lowest = fat.lowerBound.x, highest = fat.upperBound.x;
                lowest = std::min(lowest, fat.lowerBound.x);
                highest = std::max(highest, fat.upperBound.x);
                placed.push_back({e, fat});
            }
        }
    // Must precede any CellOf call here. With bounds -5 to 9, firstCell_ is -2 and CellOf(9) is 4,
    // giving 5 strips.
    firstCell_ = int(std::floor(lowest / still::kStripWidth));
    cells_.resize(placed.empty() ? 0 : size_t(CellOf(highest) + 1));
    for (auto& [e, fat] : placed)
        for (int cell = CellOf(fat.lowerBound.x); cell <= CellOf(fat.upperBound.x); ++cell) cells_[size_t(cell)].push_back(e);
}

}  // namespace eng
