/*
 * Plays one video as a one-way state machine: Idle, Loading, then Failed, or Loaded, Showing and
 * Shown. Load only sets a due time, and the network's Tick moves the video on when it comes. A
 * shown video ends through the sponsor screen's callbacks or, with autoEnd_ set, in a later Tick.
 * Earned is raised before closed, and any handler may destroy the video.
 */
#include "ads/LocalRewardedVideo.h"

#include <algorithm>

#include "ads/AdSettings.h"
#include "ads/SponsorScreen.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace ads {

// The video holds self_ and hands out only weak copies, so an expired copy means the video is
// gone.
LocalRewardedVideo::LocalRewardedVideo(std::weak_ptr<LocalAdNetwork::VideoList> network, std::string adUnitId)
    : network_(std::move(network)), adUnitId_(std::move(adUnitId)), self_(std::make_shared<LocalRewardedVideo*>(this)) {}

LocalRewardedVideo::~LocalRewardedVideo() {
    if (auto list = network_.lock()) list->erase(std::remove(list->begin(), list->end(), this), list->end());
    // A video dropped while on show (the service went away) takes its screen along.
    if (SponsorScreen* screen = screen_.get()) screen->Abandon();
}

void LocalRewardedVideo::Load() {
    if (state_ != State::Idle) return;  // one load per video, as a network's object allows
    const AdSettings& settings = AdSettings::Get();
    const VideoOutcome outcome = LocalAdNetwork::Outcome();
    state_ = State::Loading;
    dueAt_ = eng::Time::realtimeSinceStartup() + (outcome == VideoOutcome::Slow ? settings.slowLoadSeconds : settings.loadSeconds);
    // The failure is settled here but reported by Tick at the due time, so no event is raised
    // inside Load.
    if (!AdSettings::IsAdUnitId(adUnitId_)) failure_ = "Invalid ad unit id '" + adUnitId_ + "'.";
    else if (outcome == VideoOutcome::Fail || settings.failLoads) failure_ = "No fill.";
}

void LocalRewardedVideo::Show() {
    if (state_ != State::Loaded) return;
    state_ = State::Showing;
    switch (LocalAdNetwork::Outcome()) {
        case VideoOutcome::Earn: autoEnd_ = AutoEnd::Earn; break;
        case VideoOutcome::Close: autoEnd_ = AutoEnd::Close; break;
        default: OpenSponsorScreen(); break;
    }
}

void LocalRewardedVideo::Tick(double now) {
    // The tiny tolerance keeps rounding from delaying a load that is due exactly now.
    if (state_ == State::Loading && now + 1e-9 >= dueAt_) {
        if (failure_.empty()) {
            state_ = State::Loaded;
            return;
        }
        state_ = State::Failed;
        RaiseFailedToLoad(failure_);  // may destroy this video: nothing after
        return;
    }
    if (state_ == State::Showing && autoEnd_ != AutoEnd::None) {
        std::weak_ptr<LocalRewardedVideo*> alive = self_;
        // Set before the events, so a handler sees a finished video and no later Tick reports it
        // again.
        state_ = State::Shown;
        if (autoEnd_ == AutoEnd::Earn) RaiseEarned();
        if (!alive.expired()) RaiseClosed();
    }
}

void LocalRewardedVideo::OpenSponsorScreen() {
    eng::SceneObject* object = eng::Scene::Current().Instantiate(kScreenPrefab, {0, 0, 0});
    SponsorScreen* screen = object ? object->GetComponent<SponsorScreen>() : nullptr;
    if (!screen) {
        // Without its screen the video cannot be watched: it ends unearned.
        eng::LogError(std::string(kScreenPrefab) + ": no sponsor screen to show the video on");
        if (object) eng::Destroy(object);
        autoEnd_ = AutoEnd::Close;
        return;
    }
    // A scene change during the video must not take the screen, and its pending close, away.
    eng::Scene::Current().DontDestroyOnLoad(object);
    screen_ = screen;
    std::weak_ptr<LocalRewardedVideo*> me = self_;
    const AdSettings& settings = AdSettings::Get();
    // Open runs the screen's first Update itself, so a zero-length video raises earned inside this
    // call; state_ and screen_ must be set by then.
    screen->Open(
        settings.videoSeconds, settings.closeAfterRewardSeconds,
        [me] { if (auto v = me.lock()) (*v)->ScreenEarned(); },
        [me] { if (auto v = me.lock()) (*v)->ScreenClosed(); });
}

void LocalRewardedVideo::ScreenEarned() {
    if (state_ == State::Showing) RaiseEarned();
}

void LocalRewardedVideo::ScreenClosed() {
    if (state_ != State::Showing) return;
    state_ = State::Shown;
    // Dropped first, so a handler that destroys this video does not make the destructor abandon a
    // screen already closing.
    screen_ = nullptr;
    RaiseClosed();  // may destroy this video: nothing after
}

}  // namespace ads
