/*
 * Answers the game's requests for rewarded videos. One video is loaded ahead; a request clears old
 * pending rewards, notes its kind, and shows the video at once or waits in a routine for the load.
 * The network's events arrive through DispatchEvents in Update and end in an earned, closed or
 * failed handler. Earning writes the reward to the store, and closing checks isVideoComplete to
 * tell whether that happened, then loads the next video.
 */
#include "ads/AdsManager.h"

#include "ads/AdNetwork.h"
#include "ads/AdSettings.h"
#include "ads/VideoRewardTable.h"
#include "core/RewardedVideoRequest.h"
#include "core/RunReport.h"
#include "core/StoreKeys.h"
#include "core/VideoRequester.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/Store.h"

ROLLIVAN_REGISTER(AdsManager)

namespace {

double Now() { return eng::Time::realtimeSinceStartup(); }

// Every step of every video goes into the run's report.
void Report(const char* event, const std::string& detail = "") {
    RunReport::Get().videos.push_back({Now(), event, AdsManager::OdulTuru, detail});
}

}  // namespace

void AdsManager::Reflect(eng::FieldTable<AdsManager>& t) {
    t.FIELD(cocuklaraYonelikReklamGoster)
        .FIELD(rewardedVideoIstekTimeoutZamani)
        .FIELD(rewardedVideoOtomatikYeniIstekZamani)
        .FIELD(ballID);
}

// ---- start-up --------------------------------------------------------------------------

void AdsManager::Awake() {
    // One service for the run: a copy in a later scene removes itself.
    if (instance && instance != this && !instance->IsDestroyed()) {
        eng::Destroy(this);
        return;
    }
    instance = this;
    eng::Scene::Current().DontDestroyOnLoad(gameObject());
    ads::AdNetwork& network = ads::AdNetwork::Current();
    network.Initialize([] {});
    ads::RequestConfiguration config;
    // When the option is off the tag stays unset, which is not the same as false: the choice is
    // left to the network.
    if (cocuklaraYonelikReklamGoster) config.tagForChildDirectedTreatment = true;
    // Set before the first load below, so that load already follows it.
    network.SetRequestConfiguration(config);
    InstallRequestHandlers();
    RewardedReklamYukle();
}

// The screens ask through the shared request hook; while this service lives it answers.
void AdsManager::InstallRequestHandlers() {
    // Captures nothing and looks at instance when called. Without a service the old rewards are
    // still cleared and the request noted, and false tells the caller that no video will come.
    RewardedVideoRequest::SetHandler([](RewardKind kind) {
        OdulluReklamiGoster(RewardNumber(kind));
        return instance != nullptr;
    });
    RewardedVideoRequest::SetBallHandler([](RewardKind kind, int ball) {
        if (!instance) return false;
        instance->OdulluReklamiGosterTopIcin(RewardNumber(kind), ball);
        return true;
    });
}

void AdsManager::OnDestroy() {
    // A duplicate removing itself must leave the real service's handlers and video alone.
    if (instance != this) return;
    instance = nullptr;
    RewardedVideoRequest::ClearHandler();
    rewardedVideoReklam.reset();
}

// ---- loading ---------------------------------------------------------------------------

void AdsManager::RewardedReklamYukle() {
    // A loaded video is kept, but one that is still loading is dropped and replaced by a new load.
    if (rewardedVideoReklam && rewardedVideoReklam->IsLoaded()) return;
    rewardedVideoReklam.reset();
    rewardedVideoReklam = ads::AdNetwork::Current().CreateRewardedVideo(ads::AdSettings::Get().rewardedAdUnitId);
    if (!rewardedVideoReklam) return;
    // The video dies with this service, so its events may point straight at it.
    rewardedVideoReklam->Subscribe({
        [this] { RewardedVideoOdullendir(); },
        [this] { RewardedVideoDelegate(); },
        [this](const std::string& error) { RewardedVideoYuklenemedi(error); },
    });
    Report("load");
    rewardedVideoReklam->Load();
    // Nothing fires at this time. It is checked when the next request finds the video not loaded,
    // and a load older than this is then started again.
    rewardedVideoIstekTimeoutZamani = Now() + kLoadTimeoutSeconds;
}

void AdsManager::RewardedVideoYuklenemedi(const std::string& error) {
    eng::LogDebug("rewarded video failed to load: " + error);
    Report("failedToLoad", error);
    rewardedVideoOtomatikYeniIstekZamani = Now() + kRetrySeconds;
    rewardedVideoReklam.reset();
}

void AdsManager::Update() {
    if (instance != this) return;  // a duplicate waiting for its removal
    ads::AdNetwork::Current().DispatchEvents();
    if (Now() >= rewardedVideoOtomatikYeniIstekZamani) {
        // Disarmed before the load starts, so the retry runs once, and a failure reported during
        // that load can set a new time without it being overwritten here.
        rewardedVideoOtomatikYeniIstekZamani = std::numeric_limits<double>::infinity();
        Report("retry");
        RewardedReklamYukle();
    }
}

// ---- requests --------------------------------------------------------------------------

void AdsManager::ClearPendingRewards(bool keepWheelSpin) {
    eng::Store& s = eng::Store::Get();
    for (RewardKind kind : kRewardKinds) {
        if (keepWheelSpin && kind == RewardKind::WheelSpin) continue;
        s.SetInt(keys::Odul(kind), 0);
    }
}

void AdsManager::OdulluReklamiGoster(int kind) { Request(kind, false); }

void AdsManager::OdulluReklamiGosterTopIcin(int kind, int ball) {
    ballID = ball;
    Request(kind, true);
}

void AdsManager::Request(int kind, bool keepWheelSpin) {
    ClearPendingRewards(keepWheelSpin);
    // Without this, a video closed early would count as earned because the one before it was.
    isVideoComplete = false;
    // The kind is looked up here when the reward is earned, so the latest request decides what is
    // paid.
    OdulTuru = kind;
    Report("request");
    if (!instance) return;
    instance->ShowVideoNowOrWhenLoaded();
}

void AdsManager::ShowVideoNowOrWhenLoaded() {
    if (!rewardedVideoReklam) RewardedReklamYukle();
    // The network made no video, so the request ends here without a wait.
    if (!rewardedVideoReklam) return;
    // Only the latest request may be shown: an older one still waiting gives way.
    if (showRoutine_) {
        StopRoutine(showRoutine_);
        showRoutine_ = {};
        Report("waitReplaced");
    }
    if (rewardedVideoReklam->IsLoaded()) {
        ShowVideo();
        return;
    }
    if (Now() >= rewardedVideoIstekTimeoutZamani) RewardedReklamYukle();
    Report("waitForLoad");
    showRoutine_ = StartRoutine(WaitAndShow());
}

// Looks at the video once a frame. A failed load resets the pointer, which ends the wait with
// nothing shown; so does passing the deadline, which is separate from the load's own timeout.
eng::Routine AdsManager::WaitAndShow() {
    const double deadline = Now() + kShowWaitSeconds;
    for (;;) {
        if (!rewardedVideoReklam) break;
        if (rewardedVideoReklam->IsLoaded()) {
            ShowVideo();
            break;
        }
        if (Now() > deadline) {
            Report("waitTimedOut");
            break;
        }
        co_await eng::NextFrame();
    }
    // Cleared on each way out of the loop, so the next request doesn't take a finished routine for
    // one still waiting.
    showRoutine_ = {};
}

void AdsManager::ShowVideo() {
    Report("show");
    rewardedVideoReklam->Show();
}

// ---- outcomes --------------------------------------------------------------------------

void AdsManager::RewardedVideoOdullendir() {
    isVideoComplete = true;
    Report("earned");
    const ads::VideoRewardRow* row = ads::FindVideoReward(OdulTuru);
    if (!row) return;
    VideoRequester* screen = row->raisesFlag ? VideoRequester::Find(row->requester) : nullptr;
    // Such a row pays only if its screen exists and its flag is down. When refused,
    // isVideoComplete is already true, so closing the video doesn't clear the earlier reward that
    // is still waiting.
    if (row->onlyWhileFlagDown && (!screen || screen->VideoRewardFlag())) {
        Report("notGranted", "the screen's earlier reward is still waiting");
        return;
    }
    eng::Store& s = eng::Store::Get();
    // A clearsKey of 0 means the row has no other reward to cancel.
    if (row->clearsKey) s.SetInt(keys::Odul(RewardKind(row->clearsKey)), 0);
    s.SetInt(keys::Odul(row->kind), 1);
    // Raised after the store is written, so a screen that acts on the flag finds its reward
    // already there.
    if (screen) screen->SetVideoRewardFlag(true);
}

void AdsManager::RewardedVideoDelegate() {
    Report(isVideoComplete ? "closed" : "closedUnearned");
    if (!isVideoComplete) {
        // False drops the wheel spin too, even if the request had kept it.
        ClearPendingRewards(false);
        for (VideoRequesterRole role : {VideoRequesterRole::Level, VideoRequesterRole::Shop})
            if (VideoRequester* screen = VideoRequester::Find(role)) screen->VideoClosedUnearned();
    }
    // Runs whether or not the reward was earned, so a video is being prepared before the next
    // request.
    RewardedReklamYukle();
}
