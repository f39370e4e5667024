// One rewarded video of the local network: "loading" is a wait of real time, "showing"
// opens the sponsor screen (or, for headless runs, ends at once as the run chose).
#pragma once
#include <memory>
#include <string>

#include "ads/LocalAdNetwork.h"
#include "ads/RewardedVideo.h"
#include "engine/core/Object.h"

class SponsorScreen;

namespace ads {

class LocalRewardedVideo : public RewardedVideo {
public:
    LocalRewardedVideo(std::weak_ptr<LocalAdNetwork::VideoList> network, std::string adUnitId);
    ~LocalRewardedVideo() override;

    void Load() override;
    bool IsLoaded() const override { return state_ == State::Loaded; }
    void Show() override;

    // The network's frame: a load that is due arrives or fails; a headless show ends.
    void Tick(double now);

    // The sponsor screen template.
    static constexpr const char* kScreenPrefab = "prefabs/ads/SponsorScreen.json";

private:
    enum class State { Idle, Loading, Loaded, Showing, Shown, Failed };
    // How a video on show ends by itself (a headless run's choice); None: the screen decides.
    enum class AutoEnd { None, Earn, Close };
    void OpenSponsorScreen();
    void ScreenEarned();
    void ScreenClosed();

    std::weak_ptr<LocalAdNetwork::VideoList> network_;
    std::string adUnitId_;
    State state_ = State::Idle;
    AutoEnd autoEnd_ = AutoEnd::None;
    double dueAt_ = 0;
    std::string failure_;  // why the pending load will fail; empty when it will arrive
    eng::Ref<SponsorScreen> screen_;
    // The sponsor screen reports through this; it outlives nothing of the video.
    std::shared_ptr<LocalRewardedVideo*> self_;
};

}  // namespace ads
