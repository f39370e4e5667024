// The rewarded-video service: one for the whole run. It starts the ad network, keeps one
// rewarded video loaded (a failed load is tried again 30 s later), shows a video when a
// screen asks for one, and turns "earned" into a pending reward key and the asking
// screen's flag. It grants nothing itself: the screens' reward checks do. A video closed
// before it was earned clears every pending reward and tells the level and the shop.
#pragma once
#include <limits>
#include <memory>

#include "ads/RewardedVideo.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class AdsManager : public eng::Behaviour {
    ROLLIVAN_COMPONENT(AdsManager)
public:
    static inline AdsManager* instance = nullptr;
    bool cocuklaraYonelikReklamGoster = false;
    std::shared_ptr<ads::RewardedVideo> rewardedVideoReklam;
    // Real time (seconds since start) before which no new load is asked for.
    double rewardedVideoIstekTimeoutZamani = 0;
    // Real time of the automatic retry after a failed load; infinity while none is due.
    double rewardedVideoOtomatikYeniIstekZamani = std::numeric_limits<double>::infinity();
    static inline int OdulTuru = 30;  // the current request's reward kind; 30 = none
    static inline int OyunIciOdulID = 0;  // the in-level pickup behind the current kind-6 request
    static inline bool isVideoComplete = false;
    int ballID = 0;  // the skin of the current free-try request

    // How long a load may be pending before a request starts another, how long a request
    // waits for a video to load, and how soon a failed load is tried again.
    static constexpr double kLoadTimeoutSeconds = 30;
    static constexpr double kShowWaitSeconds = 10;
    static constexpr double kRetrySeconds = 30;
    // OdulTuru between requests.
    static constexpr int kNoRewardKind = 30;

    static void Reflect(eng::FieldTable<AdsManager>& t);
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // A rewarded video for a reward kind; the outcome comes later through the store and the
    // asking screen's flag.
    static void OdulluReklamiGoster(int kind);
    // The same for a free try of a ball skin: keeps a pending wheel spin.
    void OdulluReklamiGosterTopIcin(int kind, int ball);

    void RewardedReklamYukle();
    // The network's three events.
    void RewardedVideoOdullendir();
    void RewardedVideoDelegate();
    void RewardedVideoYuklenemedi(const std::string& error);

    // Sets every pending reward key to 0; a free-try request keeps the wheel spin's.
    static void ClearPendingRewards(bool keepWheelSpin);
    // The running show routine is waiting for a video to load.
    bool IsWaitingToShow() const { return bool(showRoutine_); }

private:
    static void Request(int kind, bool keepWheelSpin);
    void ShowVideoNowOrWhenLoaded();
    eng::Routine WaitAndShow();
    void ShowVideo();
    void InstallRequestHandlers();
    eng::RoutineHandle showRoutine_;
};
