// The desktop's ad network: no server, the game's own sponsor screen. A load takes a
// short, set time and can be told to fail; a shown video opens a full-screen sponsor
// screen with a countdown that pays when it ends and a close button usable at once.
// Headless runs and tests pick the outcome instead (--videos earn|close|fail|slow).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ads/AdNetwork.h"

namespace ads {

class LocalRewardedVideo;

// What a shown video does and how loads go on the local network.
enum class VideoOutcome {
    Screen,  // the sponsor screen, for a player (the default)
    Earn,    // every shown video is watched to the end at once
    Close,   // every shown video is closed at once, unearned
    Fail,    // every load fails
    Slow,    // loads take the slow time (longer than a request waits); videos show the screen
};

class LocalAdNetwork : public AdNetwork {
public:
    void Initialize(std::function<void()> onInitialized) override;
    void SetRequestConfiguration(const RequestConfiguration& config) override { config_ = config; }
    std::unique_ptr<RewardedVideo> CreateRewardedVideo(const std::string& adUnitId) override;
    void DispatchEvents() override;

    const RequestConfiguration& requestConfiguration() const { return config_; }
    bool initialized() const { return initialized_; }

    // The outcome the command line chose for the run.
    static VideoOutcome Outcome();
    static void SetOutcome(VideoOutcome outcome);
    // "earn", "close", "fail", "slow" or "screen"; false for anything else.
    static bool ParseOutcome(const std::string& text, VideoOutcome& out);

    // The live videos of a network; a video outliving its network (one rebound in a test)
    // finds the list gone.
    using VideoList = std::vector<LocalRewardedVideo*>;

private:
    RequestConfiguration config_;
    bool initialized_ = false;
    std::function<void()> pendingInitialized_;
    std::shared_ptr<VideoList> videos_ = std::make_shared<VideoList>();
};

}  // namespace ads
