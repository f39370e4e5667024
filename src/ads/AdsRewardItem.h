// The in-level reward pickup: the ball rolls into it and a video is offered; once that
// video is earned the pickup grants health (2 to 5) or coins (2500 to 9999), says so on
// the warning banner, shrinks away and is gone. Each pickup answers only the video it
// asked for (its odulID is kept by the ad service with the request) and only once.
#pragma once
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class AdsRewardItem : public eng::Behaviour {
    ROLLIVAN_COMPONENT(AdsRewardItem)
public:
    int odulID = 0;
    static inline AdsRewardItem* adsReward = nullptr;
    eng::Ref<eng::AudioSource> SesCal;
    eng::AssetPath CoinClip;
    eng::AssetPath HealthClip;
    bool isRewardHealth = false;
    bool isRewardCoin = false;
    bool adsManager = false;
    int randomValue = 2;
    // The drawn part, which throbs. The trigger stays its own size: a trigger whose shape
    // is rebuilt at every frame would report the ball entering it again and again.
    eng::Ref<eng::SceneObject> Art;

    // How often the pickup looks for its reward, in frames, and how long the banner shows.
    static constexpr int kCheckEveryFrames = 50;
    static constexpr float kBannerSeconds = 1.8f;

    static void Reflect(eng::FieldTable<AdsRewardItem>& t);
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(eng::Collider* other) override;

    eng::Routine OdulKontrolu();

    // The banner's words for a health and a coin reward.
    static std::string HealthRewardText(int amount);
    static std::string CoinRewardText(int amount);

private:
    static void ReleaseControls();
    void GrantHealth();
    void GrantCoins();
};
