#include "ads/LocalAdNetwork.h"

#include <algorithm>

#include "ads/LocalRewardedVideo.h"
#include "engine/core/Time.h"

namespace ads {
namespace {

VideoOutcome& RunOutcome() {
    static VideoOutcome outcome = VideoOutcome::Screen;
    return outcome;
}

}  // namespace

VideoOutcome LocalAdNetwork::Outcome() { return RunOutcome(); }
void LocalAdNetwork::SetOutcome(VideoOutcome outcome) { RunOutcome() = outcome; }

bool LocalAdNetwork::ParseOutcome(const std::string& text, VideoOutcome& out) {
    static const std::pair<const char*, VideoOutcome> kNames[] = {
        {"screen", VideoOutcome::Screen}, {"earn", VideoOutcome::Earn}, {"close", VideoOutcome::Close},
        {"fail", VideoOutcome::Fail},     {"slow", VideoOutcome::Slow},
    };
    for (auto& [name, outcome] : kNames) {
        if (text == name) {
            out = outcome;
            return true;
        }
    }
    return false;
}

void LocalAdNetwork::Initialize(std::function<void()> onInitialized) {
    initialized_ = true;
    pendingInitialized_ = std::move(onInitialized);  // told on the next frame, as a network would
}

std::unique_ptr<RewardedVideo> LocalAdNetwork::CreateRewardedVideo(const std::string& adUnitId) {
    auto video = std::make_unique<LocalRewardedVideo>(videos_, adUnitId);
    videos_->push_back(video.get());
    return video;
}

void LocalAdNetwork::DispatchEvents() {
    if (pendingInitialized_) {
        auto done = std::move(pendingInitialized_);
        pendingInitialized_ = nullptr;
        done();
    }
    // An event may destroy videos (a failed load drops its video): tick a copy of the
    // list, skipping any video that has gone in the meantime.
    const double now = eng::Time::realtimeSinceStartup();
    VideoList live = *videos_;
    for (LocalRewardedVideo* video : live)
        if (std::find(videos_->begin(), videos_->end(), video) != videos_->end()) video->Tick(now);
}

}  // namespace ads
