// The ad network the game talks to: started once, configured once, and a maker of
// rewarded videos for an ad unit. Its events reach the game on the frame loop, when the
// ad service asks for them each frame, never from another thread.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/RewardedVideo.h"

namespace ads {

// How every later ad request is to be treated.
struct RequestConfiguration {
    // Unset: the network decides. True: treat the player as a child (no personalised ads).
    std::optional<bool> tagForChildDirectedTreatment;
};

class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    virtual void Initialize(std::function<void()> onInitialized) = 0;
    virtual void SetRequestConfiguration(const RequestConfiguration& config) = 0;
    virtual std::unique_ptr<RewardedVideo> CreateRewardedVideo(const std::string& adUnitId) = 0;
    // Delivers what happened since the last frame (loads finished or failed, videos shown).
    virtual void DispatchEvents() {}

    // The bound network: the local one until another is bound.
    static AdNetwork& Current();
    // Binds another network (a phone SDK, a test's fake); null goes back to the local one.
    static void Bind(std::unique_ptr<AdNetwork> network);
};

}  // namespace ads
